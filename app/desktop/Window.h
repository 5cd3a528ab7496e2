#pragma once
// The game's window: an SDL window with an OpenGL 3.3 context, and Dear ImGui set up on it with the game's
// font.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/render/CourtTarget.h"
#include "app/render/ImGuiDrawer.h"
#include "app/render/InterfaceRenderer.h"
#include "platform/core/Math.h"

namespace desktop {

struct WindowSettings {
    int width = 540, height = 960; // portrait, like the phone the game is laid out for
    bool vsync = true;
    bool hidden = false; // tests may draw without showing the window
    // The most pixels the court is drawn at, stretched over the screen (see render::CourtTarget); 0: the
    // court is drawn straight onto the screen at its full size.
    int courtPixels = 0;
};

class Window {
  public:
    // Throws std::runtime_error with the reason when no window or no OpenGL 3.3 context can be had.
    explicit Window(WindowSettings settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    platform::Vec2 pixels() const;                             // the drawable size
    platform::Vec2 toPixels(platform::Vec2 windowPoint) const; // window (mouse) coordinates to pixels
    void toggleFullscreen();
    // Binds where the court is drawn and returns its size in pixels: the drawable's, or with a court budget
    // a smaller picture, which endInterface stretches over the screen beneath the interface unless the
    // interface covers the whole screen.
    platform::Vec2 beginCourt();
    void endCourt();
    void beginInterface(); // starts an ImGui frame
    void endInterface();   // draws what the frame gathered (over the court's picture)
    void present();        // shows the finished picture
    // The picture now in the back buffer, top row first, RGB.
    std::vector<uint8_t> readPixels(int& width, int& height) const;
    SDL_Window* handle() const { return window_; }
    render::InterfaceFonts fonts() const { return fonts_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    render::InterfaceFonts fonts_;
    std::unique_ptr<render::ImGuiDrawer> interfaceDrawer_;
    std::unique_ptr<render::CourtTarget> court_;
    bool courtResolved_ = false; // the court's picture of this frame waits to be stretched over the screen
    bool imguiStarted_ = false;
};

// Writes an RGB picture (top row first) as a PNG file; false when the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);

} // namespace desktop
