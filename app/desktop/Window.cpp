#include "app/desktop/Window.h"

#include "app/render/Gl.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <imgui.h>
#include <imgui_impl_sdl.h>

namespace desktop {

namespace {

constexpr int kCourtSamples = 4;

std::runtime_error failure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// When no display answers, SDL falls back to drawing off screen: a window nobody can see would wait for a
// player for ever. Only a driver asked for by name (SDL_VIDEODRIVER) may be one of those.
bool drawsOffScreen() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

// A busy display server may turn a connection away for a moment, so a failed start is tried again a few
// times; a display that is not there at all still fails within about a second.
void startVideo() {
    constexpr int kAttempts = 6;
    for (int attempt = 1;; ++attempt) {
        const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0;
        if (started && !drawsOffScreen()) return;
        if (attempt == kAttempts) {
            if (!started) throw failure("SDL could not start");
            SDL_Quit();
            throw std::runtime_error("no display could be reached to open the window on");
        }
        if (started) SDL_Quit();
        SDL_Delay(200);
    }
}

} // namespace

Window::Window(WindowSettings settings) {
    // Only the display systems the environment names are tried: a DISPLAY that answers nobody must not
    // send SDL on to other systems (with their own confusing messages) and finally to drawing off screen.
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
        std::string drivers;
        for (const auto& [variable, driver] :
             {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}})
            if (const char* value = SDL_getenv(variable); value && *value) {
                if (!drivers.empty()) drivers += ',';
                drivers += driver;
            }
        if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    startVideo();
#if defined(__EMSCRIPTEN__)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3); // WebGL2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // The browser's page makes its context with these same attributes, and SDL is handed that one there
    // (app/web/page/page.js): change both together.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With a court picture of its own, the screen holds only that picture and the interface: no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.courtPixels == 0 ? 24 : 0);
    // The court is multisampled where it is drawn: the screen itself, or its own smaller picture.
    const bool screenSampled = settings.courtPixels == 0;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, screenSampled ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, screenSampled ? kCourtSamples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Dodgeball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!window_) {
        // Some displays have no multisampled visual; a plain one does.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window_ = SDL_CreateWindow("Dodgeball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
    }
    if (!window_) {
        SDL_Quit();
        throw failure("the window could not be opened");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw failure("no OpenGL 3.3 context");
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
#if !defined(__EMSCRIPTEN__) // the browser's WebGL2 functions are there without a loader
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW reports a missing GLX extension loader under Wayland although the core functions are there.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error(std::string("OpenGL functions could not be loaded: ") +
                                 reinterpret_cast<const char*>(glewGetErrorString(glew)));
    }
    glGetError(); // GLEW's own probing may leave an error behind
#endif

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the interface has no windows whose places are worth keeping
    io.LogFilename = nullptr;
    fonts_ = render::loadInterfaceFonts(DODGEBALL_FONT_ATLAS);
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    interfaceDrawer_ = std::make_unique<render::ImGuiDrawer>();
    if (settings.courtPixels > 0)
        court_ = std::make_unique<render::CourtTarget>(settings.courtPixels, kCourtSamples);
    imguiStarted_ = true;
}

Window::~Window() {
    if (imguiStarted_) {
        interfaceDrawer_.reset();
        court_.reset();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

platform::Vec2 Window::pixels() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

platform::Vec2 Window::toPixels(platform::Vec2 point) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const platform::Vec2 drawable = pixels();
    if (w <= 0 || h <= 0) return point;
    return {point.x * drawable.x / static_cast<float>(w), point.y * drawable.y / static_cast<float>(h)};
}

void Window::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

platform::Vec2 Window::beginCourt() { return court_ ? court_->begin(pixels()) : pixels(); }

void Window::endCourt() {
    if (!court_) return;
    court_->resolve();
    courtResolved_ = true;
}

void Window::beginInterface() {
    ImGui_ImplSDL2_NewFrame();
    // The drawable size, not the window's: the interface is laid out in the same pixels as the court.
    const platform::Vec2 size = pixels();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(size.x, size.y);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
}

void Window::endInterface() {
    ImGui::Render();
    const ImDrawData& data = *ImGui::GetDrawData();
    const std::optional<render::InterfaceCover> cover =
        render::lastScreenCover(data, ImGui::GetIO().Fonts->TexUvWhitePixel);
    if (courtResolved_ && !cover) court_->stretch();
    courtResolved_ = false;
    interfaceDrawer_->draw(data, cover);
}

void Window::present() { SDL_GL_SwapWindow(window_); }

std::vector<uint8_t> Window::readPixels(int& width, int& height) const {
    const platform::Vec2 size = pixels();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row),
                    row, topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    return topDown;
}

} // namespace desktop
