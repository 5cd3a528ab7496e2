#pragma once
// Window tests: the real desktop game in a real window, on the tester's display or, when there is none, on a
// private virtual one started for the test run. Input arrives as window events, as a person's would.

#if defined(DODGEBALL_WITH_DESKTOP)

#include <gtest/gtest.h>

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app/desktop/DesktopGame.h"
#include "app/desktop/Window.h"
#include "platform/store/MemoryStore.h"
#include "scene/SceneData.h"

namespace desktoptest {

// A display to open windows on: the one in DISPLAY, else a virtual one started now and stopped at exit.
// Empty on success, else why there is none.
std::string ensureDisplay();

class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window and starts the game over a store holding `stored` (consent already given unless
    // asked).
    void startGame(bool consentGiven = true, bool autoplay = false,
                   std::initializer_list<std::pair<const char*, int64_t>> stored = {});

    // The centre of a shown widget, in window coordinates.
    platform::Vec2 windowPointOf(const std::string& objectName) const;
    void pushMouse(Uint32 type, platform::Vec2 windowPoint);
    void click(platform::Vec2 windowPoint);
    void pushText(const char* utf8);
    void pushKey(SDL_Keycode key);
    // Hands the pending window events to the game and plays `frames` frames (drawn, unless told not to).
    void play(int frames, bool draw = false);
    // Plays until `done` holds or `seconds` of game time have passed; true if it held.
    template <class Done> bool playUntil(Done done, double seconds) {
        const double until = game->world().time() + seconds;
        while (!done()) {
            if (game->world().time() > until) return false;
            play(1);
        }
        return true;
    }
    // Draws the present state and reads it back; also written to $DODGEBALL_SCREENSHOTS/<name>.png if set.
    std::vector<uint8_t> picture(const std::string& name, int& width, int& height);

    std::unique_ptr<scene::SceneData> data;
    platform::MemoryStore* store = nullptr;
    std::unique_ptr<desktop::Window> window;
    std::unique_ptr<desktop::DesktopGame> game;
};

} // namespace desktoptest

#endif
