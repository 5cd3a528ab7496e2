#pragma once
// What is drawn, kept as state: the desktop front end turns it into pixels, headless runs and tests read it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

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
    Vec3 size() const { return size_; }                // extent of the shape in its object's frame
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
    void clear() { ++clearCount_; }                    // drops the points drawn so far
    int clearCount() const { return clearCount_; }
  private:
    bool emitting_ = true;
    int clearCount_ = 0;
};

class ParticleEffect : public Component {
  public:
    void play();
    void stop();
    void clear() { ++clearCount_; }                    // drops the particles alive now
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    int clearCount() const { return clearCount_; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
  private:
    bool playing_ = false;
    int playCount_ = 0;
    int clearCount_ = 0;
    Color color_;
};

class Camera : public Component {
  public:
    float fieldOfViewDegrees() const { return fov_; }  // vertical
    void setFieldOfViewDegrees(float fov) { fov_ = fov; }
    float nearPlane() const { return near_; }
    float farPlane() const { return far_; }
  private:
    float fov_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
};

} // namespace platform
