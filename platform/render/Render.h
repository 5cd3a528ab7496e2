#pragma once
// What is drawn, kept as state: the desktop front end turns it into pixels, headless runs and tests read it.

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/services/Services.h"

namespace platform {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

// Colours as accessibility guidelines weigh them: relative luminance, and the contrast ratio of two colours
// (1 to 21; body text wants 4.5 or more, shapes that must be made out 3).
float relativeLuminance(Color c);
float contrastRatio(Color a, Color b);

// A material: a colour and an optional picture (a name the front end knows how to draw).
struct Material {
    std::string name;
    Color color;
    std::string picture;
};

// The primitive shapes the desktop front end builds characters, the court and the ball from.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

class MeshDisplay : public Component {
  public:
    MeshDisplay(MeshShape shape, Vec3 size, const Material* material)
        : shape_(shape), size_(size), material_(material) {}
    MeshShape shape() const { return shape_; }
    Vec3 size() const { return size_; } // extent of the shape in its object's frame
    const Material* material() const { return material_; }
    void setMaterial(const Material* material) { material_ = material; }
    // Shown while enabled and the object is shown (the component's enabled flag is the renderer's).

  private:
    MeshShape shape_;
    Vec3 size_;
    const Material* material_;
};

// A trail left behind a moving object.
class Trail : public Component {
  public:
    bool emitting() const { return emitting_; }
    void setEmitting(bool emitting) { emitting_ = emitting; }
    void clear() { ++clearCount_; } // drops the points drawn so far
    int clearCount() const { return clearCount_; }

  private:
    bool emitting_ = true;
    int clearCount_ = 0;
};

// How a front end sprays an effect's particles: sparks that jump and fall, rising flames, fireworks bursting
// above the stands, slow drifting clouds.
enum class EffectLook { Sparks, Fire, Fireworks, Cloud };

// A particle effect: the game plays, stops and clears it; its look and the sound a front end plays each time
// it is played are set when the scene is built, so that a renamed object looks and sounds the same.
class ParticleEffect : public Component {
  public:
    explicit ParticleEffect(EffectLook look = EffectLook::Sparks, std::optional<SoundEffect> soundCue = {})
        : look_(look), soundCue_(soundCue) {}
    void play();
    void stop();
    void clear() { ++clearCount_; } // drops the particles alive now
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    int clearCount() const { return clearCount_; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    EffectLook look() const { return look_; }
    std::optional<SoundEffect> soundCue() const { return soundCue_; }

  private:
    EffectLook look_;
    std::optional<SoundEffect> soundCue_;
    bool playing_ = false;
    int playCount_ = 0;
    int clearCount_ = 0;
    Color color_;
};

// When a character's throw clip raises the throwing arm and when it lets go, in seconds into the clip.
struct ThrowTimings {
    float windUp = 0.25f;
    float release = 0.45f;
};

// A character a front end draws as a posed figure: the body node (whose capsule mesh gives the team colour
// and whose other meshes below are the garments worn), the throwing hand (what it holds swings with the arm)
// and the throw's timings. Its animator, on the same object, says which pose the figure takes.
class CharacterFigure : public Component {
  public:
    CharacterFigure(MeshDisplay& bodyMesh, Transform& hand, ThrowTimings throwTimings)
        : bodyMesh_(bodyMesh), hand_(hand), throwTimings_(throwTimings) {}
    MeshDisplay& bodyMesh() const { return bodyMesh_; }
    Transform& hand() const { return hand_; }
    ThrowTimings throwTimings() const { return throwTimings_; }

  private:
    MeshDisplay& bodyMesh_;
    Transform& hand_;
    ThrowTimings throwTimings_;
};

class Camera : public Component {
  public:
    float fieldOfViewDegrees() const { return fov_; } // vertical, on a screen at least fullWidthAspect wide
    void setFieldOfViewDegrees(float fov) { fov_ = fov; }
    // The narrowest screen shape (width / height) that shows the view's full width at that vertical angle. A
    // taller screen keeps the width and shows more above and below, as the interface's canvas grows; 0: the
    // vertical angle holds on every screen.
    float fullWidthAspect() const { return fullWidthAspect_; }
    void setFullWidthAspect(float aspect) { fullWidthAspect_ = aspect; }
    float nearPlane() const { return near_; }
    float farPlane() const { return far_; }

  private:
    float fov_ = 60.0f;
    float fullWidthAspect_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
};

// The vertical angle, in degrees, that a camera of that field of view and full-width shape shows on a screen
// of `screenSize` pixels.
float verticalFieldOfViewDegrees(float fieldOfViewDegrees, float fullWidthAspect, Vec2 screenSize);

} // namespace platform
