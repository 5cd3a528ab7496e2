#pragma once
// Draws the canvas's shown widgets into the window, scaled from the portrait reference canvas: images and
// panels as rounded, lightly shaded shapes in their colour, texts centred in their rectangles (wrapped, and
// made smaller when they would not fit), buttons, sliders and the input field with its caret.

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/ui/Ui.h"

#include "app/render/FontAtlas.h"

struct ImDrawList;
namespace scene {
struct Readout;
}

namespace render {

class InterfaceRenderer {
  public:
    explicit InterfaceRenderer(InterfaceFonts fonts) : fonts_(fonts) {}
    // Draws into the current ImGui frame's background list (the court is already drawn beneath it); the
    // game's readout of the frame says which cover a roulette has lit and whether the fire shot is charged.
    void draw(platform::Canvas& canvas, platform::Vec2 pixels, double seconds, const scene::Readout& frame);
    // A text centred in a screen rectangle, as the canvas's texts are; also used by the front end's overlays.
    void drawText(ImDrawList& list, std::string_view text, platform::Rect screen, float pixelSize,
                  platform::Color color, bool outlined = false) const;

  private:
    void drawObject(ImDrawList& list, const platform::GameObject& object, platform::Rect screen, float scale,
                    double seconds, const scene::Readout& frame) const;
    void drawImage(ImDrawList& list, const platform::Image& image, platform::Color color,
                   platform::Rect screen, float scale, bool button) const;
    void drawSlider(ImDrawList& list, const platform::Slider& slider, platform::Rect screen) const;
    void drawItemTile(ImDrawList& list, const platform::GameObject& tile, platform::Color colour,
                      platform::Rect screen, float scale, double seconds) const;
    void drawField(ImDrawList& list, const platform::InputField& field, platform::Rect screen, float scale,
                   double seconds) const;
    void drawRoulette(ImDrawList& list, const platform::GameObject* lit, platform::Rect screen, float scale,
                      double seconds);
    // Canvas units an object is moved sideways by this frame: a widget that refused a press shakes for a
    // moment, and its children with it. Objects come parents first.
    float shakeOf(const platform::GameObject& object, double seconds);

    InterfaceFonts fonts_;
    // The roulette's lit cover, since when, and the one it left.
    const platform::GameObject* lit_ = nullptr;
    double litSince_ = 0.0;
    platform::Rect litScreen_;
    platform::Rect left_;
    double leftSince_ = -1.0e9;
    // The frame each shop item tile and each shop category panel was last drawn in, and when a tile was
    // granted.
    struct TileSeen {
        uint64_t frame = 0;
        double grantedAt = -1.0e9;
    };
    uint64_t frame_ = 0;
    mutable std::unordered_map<const platform::GameObject*, TileSeen> tilesSeen_;
    std::unordered_map<const platform::GameObject*, uint64_t> drawnFrame_;
    // Each refusing widget's refusal count when last seen and since when it shakes, and this frame's shakes.
    struct Refused {
        int seen = 0;
        double at = -1.0e9;
    };
    std::unordered_map<const platform::GameObject*, Refused> refused_;
    std::unordered_map<const platform::GameObject*, float> shaken_;
    // The name field's last refused typing, and when it was seen.
    mutable int refusedSeen_ = 0;
    mutable double refusedAt_ = -1.0e9;
};

} // namespace render
