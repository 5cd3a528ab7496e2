#pragma once
// Small factories for the objects the scene is made of. Objects are named after the game's fields; an
// entry of an array field is named "Field[i]", so tests and the bot find every object by name.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace scene {

// "Field[i]": the name of entry i of an array field.
std::string indexed(std::string_view field, size_t index);

// ---- 3D ---------------------------------------------------------------------------------------------

platform::GameObject& makeNode(platform::World& world, std::string name, platform::GameObject* parent,
                               platform::Vec3 localPosition = platform::Vec3(0.0f));
// A node at a world position, with no parent.
platform::GameObject& makePoint(platform::World& world, std::string name, platform::Vec3 worldPosition);
platform::MeshDisplay& makeMesh(platform::World& world, std::string name, platform::GameObject* parent,
                                platform::MeshShape shape, platform::Vec3 size,
                                const platform::Material* material, platform::Vec3 localPosition,
                                bool enabled = true);
// An effect with the look a front end gives it and, if any, the sound it plays each time the effect plays.
platform::ParticleEffect& makeEffect(platform::World& world, std::string name, platform::GameObject* parent,
                                     platform::Vec3 localPosition, platform::Color color,
                                     platform::EffectLook look,
                                     std::optional<platform::SoundEffect> soundCue = std::nullopt);

// ---- Interface (canvas units: a widget's centre is relative to its parent's centre, +y down) -----------

struct Box {
    platform::Vec2 center{0.0f};
    platform::Vec2 size{100.0f};
    platform::Anchor anchor = platform::Anchor::Centre; // on a canvas taller than the reference
};
// A screen covers the whole canvas, however tall.
inline constexpr Box kFullScreen{{0.0f, 0.0f}, {1080.0f, 1920.0f}, platform::Anchor::Stretch};
// The shortest side of a button a thumb presses: a 390-pixel-wide phone shows the canvas at 0.36 CSS pixels
// a unit, and 140 units make the 48 pixels a fingertip covers.
inline constexpr float kThumbSide = 140.0f;

inline constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Color kInk{0.1f, 0.1f, 0.14f, 1.0f};
// Deep enough that white captions read on them at 4.5:1 or better, the glossy upper half included.
inline constexpr platform::Color kButtonBlue{0.12f, 0.38f, 0.85f, 1.0f};
inline constexpr platform::Color kButtonGreen{0.08f, 0.45f, 0.18f, 1.0f};
inline constexpr platform::Color kButtonGrey{0.34f, 0.36f, 0.41f, 1.0f};
inline constexpr platform::Color kButtonGold{0.95f, 0.7f, 0.15f, 1.0f};
inline constexpr platform::Color kPanelShade{0.05f, 0.07f, 0.12f, 0.85f};
inline constexpr platform::Color kOpaqueShade{0.05f, 0.07f, 0.12f, 1.0f};
inline constexpr platform::Color kLabelGrey{0.78f, 0.8f, 0.86f, 1.0f};
// Light enough to read on the dark panels, also where the sky shows through them.
inline constexpr platform::Color kWinGreen{0.4f, 0.9f, 0.45f, 1.0f};
inline constexpr platform::Color kFailRed{1.0f, 0.5f, 0.5f, 1.0f};
// Behind texts whose colour the rules choose (prices, scores) or that lie over the bright court.
inline constexpr platform::Color kPriceBack{0.04f, 0.05f, 0.1f, 0.9f};

// A colour seen through a tint, and the caption colour (white or ink) that reads best on a face (by
// platform::contrastRatio).
platform::Color tinted(platform::Color a, platform::Color b);
platform::Color captionOn(platform::Color face);

// An interface object with its rectangle (a layout box).
platform::GameObject& makeWidget(platform::World& world, std::string name, platform::GameObject* parent,
                                 Box box);
// A panel: a rectangle with an optional background; `modal` makes the background swallow presses.
platform::GameObject& makePanel(platform::World& world, std::string name, platform::GameObject* parent,
                                Box box, const platform::Picture* background = nullptr,
                                platform::Color tint = kPanelShade, bool modal = false);
platform::Text& makeText(platform::World& world, std::string name, platform::GameObject* parent, Box box,
                         std::string text, float fontSize = 48.0f, platform::Color color = kWhite);
platform::Image& makeImage(platform::World& world, std::string name, platform::GameObject* parent, Box box,
                           const platform::Picture* picture, platform::Color color = kWhite);

struct ButtonLook {
    platform::Color color = kButtonBlue;
    float fontSize = 56.0f;
    const platform::Picture* picture = nullptr;
    // Zero: the face fills the button. Otherwise a look smaller than a thumb: the face, a child "Face" of
    // this size in the button's middle, is only drawn there, while a press anywhere on the button's larger
    // box still reaches the button. Such a face is drawn as it is, pressable or not.
    platform::Vec2 faceSize{0.0f};
};
// A button with a background image and, unless `caption` is empty, a caption text child "Caption".
platform::Button& makeButton(platform::World& world, std::string name, platform::GameObject* parent, Box box,
                             std::string caption, std::function<void()> operation, ButtonLook look = {});
platform::Slider& makeSlider(platform::World& world, std::string name, platform::GameObject* parent, Box box);
platform::InputField& makeInputField(platform::World& world, std::string name, platform::GameObject* parent,
                                     Box box, std::function<void()> onEndEdit);

} // namespace scene
