#pragma once
// One game in a window: the game session (headless::GameSession) with the desktop services, the player's
// input (or the autoplay player's), the pause, the sounds and the drawing of each frame.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/DesktopServices.h"
#include "app/desktop/InputRouter.h"
#include "app/desktop/Window.h"
#include "app/frontend/MatchPause.h"
#include "app/headless/GameSession.h"
#include "app/render/InterfaceRenderer.h"
#include "app/render/MatchOverlay.h"
#include "app/render/SceneRenderer.h"
#include "app/render/SoundCues.h"
#include "platform/core/World.h"
#include "scene/Scene.h"

namespace platform {
class KeyValueStore;
} // namespace platform
namespace replay {
class FrameHook;
}

namespace desktop {

class DesktopGame {
  public:
    DesktopGame(Window& window, const scene::SceneData& data, std::unique_ptr<platform::KeyValueStore> store,
                uint64_t seed, bool autoplay);
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // A window event: input, focus, minimising, full screen, closing.
    void handle(const SDL_Event& event);
    // One game frame of `dt` seconds and its picture in the back buffer (not yet shown).
    headless::Finished frame(float dt) {
        openSoundOnceShown();
        headless::Finished finished = step(dt);
        draw(dt);
        return finished;
    }
    // The audio device opens as the third frame begins, when the first picture is on the screen.
    void openSoundOnceShown();
    headless::Finished step(float dt); // the game's frame alone: input, the frame itself, what it sounds like
    void draw(float dt);               // the picture of the world as it is now
    bool quitRequested() const { return quit_; }
    bool minimised() const { return minimised_; }
    // Saves before the program ends: a purchase still rolling is completed first. False if the save failed.
    bool saveForQuit();
    // While `saving` answers false (a full disk, a browser refusing its storage), the window says that
    // progress is not being saved.
    void watchSaving(std::function<bool()> saving) { saving_ = std::move(saving); }
    // A recording notes every frame and the player's input; a replay gives both, and the player's is ignored.
    void setFrameHook(replay::FrameHook* hook) {
        hook_ = hook;
        session_.setFrameHook(hook);
    }
    // A line of the front end's own along the bottom of the window (empty: none).
    void setNoticeLine(std::string line) { notice_ = std::move(line); }

    // The whole seconds the stand-in advertisement's countdown shows now; none while it is not counting.
    std::optional<int> advertisementCountdown() const;

    platform::World& world() { return session_.world(); }
    const scene::Scene& scene() const { return session_.scene(); }
    InputRouter& input() { return input_; }
    frontend::MatchPause& pause() { return pause_; }

  private:
    void take(const SDL_Event& event);
    bool playing() const;
    void drawAdvertisement();
    void countdownCue();
    void drawNotSavedNotice();
    void drawNoticeLine();

    Window& window_;
    headless::GameSession session_;
    platform::World& world_;
    const scene::Scene& scene_;
    CountdownAdvertising* advertising_ = nullptr;
    DeviceAudio* audio_ = nullptr;
    int framesBegun_ = 0;
    InputRouter input_;
    frontend::MatchPause pause_;
    std::unique_ptr<render::SoundCues> sounds_;
    std::unique_ptr<render::MatchOverlay> overlay_;
    int countdownShown_ = -1;
    render::SceneRenderer court_;
    render::InterfaceRenderer interface_;
    std::function<bool()> saving_;
    replay::FrameHook* hook_ = nullptr;
    std::string notice_;
    bool quit_ = false;
    bool minimised_ = false;
    bool releasing_ = false;
};

} // namespace desktop
