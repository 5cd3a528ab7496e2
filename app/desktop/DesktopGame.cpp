#include "app/desktop/DesktopGame.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "app/replay/FrameHook.h"
#include "game/core/GameController.h"
#include "game/match/BallController.h"
#include "platform/input/Pointer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

namespace desktop {

DesktopGame::DesktopGame(Window& window, const scene::SceneData& data,
                         std::unique_ptr<platform::KeyValueStore> store, uint64_t seed, bool autoplay)
    : window_(window),
      // The services go in before the scene is built: start-up sets the sound on the real audio.
      session_(
          data, std::move(store), seed, autoplay ? std::optional(bot::BotSettings{}) : std::nullopt,
          {.before = [](platform::World& world) { installDesktopServices(world.services()); }, .after = {}}),
      world_(session_.world()), scene_(session_.scene()),
      advertising_(static_cast<CountdownAdvertising*>(world_.services().advertising.get())),
      audio_(static_cast<DeviceAudio*>(world_.services().audio.get())),
      input_(window, world_.pointer(), scene_.canvas), pause_(world_, scene_), interface_(window.fonts()) {
    // A press on the pause button pauses and goes no further: passed on, it would also start an aim.
    input_.setPressFilter([this](platform::Vec2 at) { return pause_.takePress(at, window_.pixels()); });
    sounds_ = std::make_unique<render::SoundCues>(world_);
    overlay_ = std::make_unique<render::MatchOverlay>(world_, *scene_.game);
}

namespace {

// What only a player at the window gives the game: while a replay plays, its recording gives these instead.
bool isPlayersInput(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        return true;
    case SDL_KEYDOWN:
        return event.key.keysym.sym != SDLK_F11;
    case SDL_WINDOWEVENT:
        return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default:
        return false;
    }
}

} // namespace

bool DesktopGame::playing() const { return hook_ && hook_->playing(); }

void DesktopGame::handle(const SDL_Event& event) {
    if (playing() && isPlayersInput(event)) return;
    take(event);
    if (hook_) hook_->afterInput();
}

void DesktopGame::take(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        return;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
            window_.toggleFullscreen();
            return;
        }
        // While a name is typed, P is a letter.
        if (event.key.keysym.sym == SDLK_ESCAPE || (event.key.keysym.sym == SDLK_p && !input_.typing())) {
            pause_.togglePause();
            return;
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        static_cast<GamepadHaptics&>(*world_.services().haptics).deviceAdded(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        static_cast<GamepadHaptics&>(*world_.services().haptics).deviceRemoved(event.cdevice.which);
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.focusLost();
            pause_.focusLost();
            // Leaving the window may be the last thing a player does: keep the progress safe now.
            scene_.game->FlushForFocusLoss();
            break;
        default:
            break;
        }
        return;
    default:
        break;
    }
    // The autoplay player has the pointer to itself.
    if (session_.player() && event.type != SDL_TEXTINPUT && event.type != SDL_KEYDOWN) return;
    input_.setBlocked(advertising_->busy());
    if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERUP) releasing_ = input_.pressed();
    input_.handle(event);
}

// The audio device opens as the third frame begins, when the first picture is on the screen (a browser
// shows a frame once the next has been asked for): the first picture does not wait for it, and what the
// first frames ask to sound starts as it opens.
void DesktopGame::openSoundOnceShown() {
    constexpr int kFrameThatOpensTheSound = 3;
    if (framesBegun_ < kFrameThatOpensTheSound && ++framesBegun_ == kFrameThatOpensTheSound) audio_->open();
}

headless::Finished DesktopGame::step(float dt) {
    const platform::Vec2 pixels = window_.pixels();
    platform::Pointer& pointer = world_.pointer();
    pointer.setScreenSize(pixels);
    advertising_->advance(dt);
    input_.setBlocked(advertising_->busy());
    // A replay shows the pause button as the recorded window did, or not at all for a run without one.
    if (!playing()) pause_.beforeFrame();
    if (!pause_.paused()) session_.playerTurn();
    sounds_->beforeFrame(releasing_, pointer.position(), pixels);
    releasing_ = false;
    const headless::Finished finished = session_.step(dt);
    // An advertisement begun in this frame covers the game from now on, a press already held included.
    input_.setBlocked(advertising_->busy());
    sounds_->afterFrame(session_.readout());
    overlay_->afterFrame(session_.readout());
    countdownCue();
    input_.afterFrame();
    return finished;
}

void DesktopGame::draw(float dt) {
    const platform::Vec2 pixels = window_.pixels();
    court_.draw(world_, scene_.mainCamera, window_.beginCourt(), dt);
    window_.endCourt();
    window_.beginInterface();
    if (scene_.mainCamera)
        overlay_->draw(*ImGui::GetBackgroundDrawList(), interface_, *scene_.mainCamera, pixels);
    if (scene_.canvas) interface_.draw(*scene_.canvas, pixels, world_.time(), session_.readout());
    drawAdvertisement();
    drawNotSavedNotice();
    drawNoticeLine();
    window_.endInterface();
}

void DesktopGame::drawNotSavedNotice() {
    if (!saving_ || saving_()) return;
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float unit = std::min(size.x / 540.0f, size.y / 960.0f);
    const platform::Rect band{{0, 0}, {size.x, 44.0f * unit}};
    list.AddRectFilled(ImVec2(band.min.x, band.min.y), ImVec2(band.max.x, band.max.y),
                       IM_COL32(150, 20, 20, 235));
    interface_.drawText(list, "PROGRESS IS NOT BEING SAVED", band, 24.0f * unit, {1, 1, 1, 1});
}

void DesktopGame::drawNoticeLine() {
    if (notice_.empty()) return;
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const float unit = std::min(size.x / 540.0f, size.y / 960.0f);
    const platform::Rect band{{0, size.y - 36.0f * unit}, {size.x, size.y}};
    list.AddRectFilled(ImVec2(band.min.x, band.min.y), ImVec2(band.max.x, band.max.y),
                       IM_COL32(12, 14, 24, 215));
    interface_.drawText(list, notice_, band, 16.0f * unit, {1, 1, 1, 1});
}

std::optional<int> DesktopGame::advertisementCountdown() const {
    if (!advertising_->busy()) return std::nullopt;
    return static_cast<int>(std::ceil(advertising_->secondsLeft()));
}

// Each second of the advertisement's countdown ticks.
void DesktopGame::countdownCue() {
    const int seconds = advertisementCountdown().value_or(-1);
    if (seconds >= 0 && seconds != countdownShown_)
        world_.services().audio->play(platform::SoundEffect::Countdown);
    countdownShown_ = seconds;
}

void DesktopGame::drawAdvertisement() {
    // The game's advertising service, which a replay's stands in for: it shows the same advertisements.
    if (!world_.services().advertising->busy()) return;
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    list.AddRectFilled(ImVec2(0, 0), size, IM_COL32(12, 14, 24, 235));
    const float scale = scene_.canvas ? scene_.canvas->screenScale({size.x, size.y}) : 0.5f;
    const platform::Vec2 centre{size.x * 0.5f, size.y * 0.5f};
    const platform::Vec2 box{900.0f * scale, 160.0f * scale};
    interface_.drawText(list, "ADVERTISEMENT",
                        platform::Rect::around(centre - platform::Vec2{0, 140 * scale}, box), 80.0f * scale,
                        {1, 1, 1, 1});
    // A replay's advertisement lasts as long as its recording says; a countdown that ended before (a run
    // recorded with another stand-in) leaves the caption alone.
    const std::optional<int> seconds = advertisementCountdown();
    if (!seconds) return;
    interface_.drawText(list, "Your reward in " + std::to_string(*seconds),
                        platform::Rect::around(centre + platform::Vec2{0, 40 * scale}, box), 56.0f * scale,
                        {0.98f, 0.75f, 0.2f, 1});
}

bool DesktopGame::saveForQuit() {
    scene_.game->FlushForQuit();
    return world_.store().flush();
}

} // namespace desktop
