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
    void pushComposition(const char* utf8); // a composing keyboard's word so far, not yet committed
    void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    // Hands the pending window events to the game, all but the focus changes the test did not push.
    void deliverEvents();
    // Hands the pending window events to the game and plays `frames` frames (drawn, unless told not to).
    void play(int frames, bool draw = false);
    // Tells the game that the window lost the keyboard focus. Focus changes the display server makes on
    // its own (other test windows opening on the same display) never reach the game, so that a test's match
    // is paused only when the test says so.
    void pushFocusLoss();
    // Plays until `done` holds or as many frames as `seconds` of unpaused game time take; true if it held.
    // Counted in frames, so a game that stands paused ends the wait instead of hanging the test.
    template <class Done> bool playUntil(Done done, double seconds) {
        for (int frames = static_cast<int>(seconds * 60.0) + 1; !done(); --frames) {
            if (frames == 0) return false;
            play(1);
        }
        return true;
    }
    // Draws the present state and reads it back; also written to $DODGEBALL_SCREENSHOTS/<name>.png if set.
    std::vector<uint8_t> picture(const std::string& name, int& width, int& height);

    desktop::WindowSettings windowSettings; // set before startGame for another window size
    std::unique_ptr<scene::SceneData> data;
    platform::MemoryStore* store = nullptr;
    std::unique_ptr<desktop::Window> window;
    std::unique_ptr<desktop::DesktopGame> game;
};

} // namespace desktoptest

#endif
