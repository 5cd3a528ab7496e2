#pragma once
// Turns the window's events into the game's input: the mouse and the first finger on a touch screen are one
// primary pointer (same presses, drags and releases, in drawable pixels), and the keyboard types into the
// input field the canvas has focused, ending the edit on Enter.

#include <SDL.h>

#include <functional>

#include "platform/core/Math.h"

namespace platform {
class Canvas;
class InputField;
class Pointer;
} // namespace platform

namespace desktop {

class Window;

class InputRouter {
  public:
    InputRouter(const Window& window, platform::Pointer& pointer, platform::Canvas* canvas)
        : window_(window), pointer_(pointer), canvas_(canvas) {}

    // True if the event was input for the game.
    bool handle(const SDL_Event& event);
    // While something covers the game (the advertisement), presses do not reach it; a held press is let go.
    void setBlocked(bool blocked);
    // Keeps the system's text input on exactly while a field is focused, and ends the edit when the window
    // loses the keyboard.
    void afterFrame();
    void focusLost();
    bool pressed() const { return down_; }
    bool typing() const { return editedField() != nullptr; }
    // Sees every press first: one it answers true for is taken there and never reaches the game.
    void setPressFilter(std::function<bool(platform::Vec2 pixels)> filter) {
        pressFilter_ = std::move(filter);
    }

  private:
    platform::InputField* editedField() const;
    void press(platform::Vec2 pixels);
    void move(platform::Vec2 pixels);
    void release(platform::Vec2 pixels);
    platform::Vec2 fingerToPixels(float x, float y) const;

    const Window& window_;
    platform::Pointer& pointer_;
    platform::Canvas* canvas_;
    bool down_ = false;
    bool blocked_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    platform::Vec2 last_{0.0f};
    bool typing_ = false;
    std::function<bool(platform::Vec2)> pressFilter_;
};

} // namespace desktop
