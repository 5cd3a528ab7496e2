/*
 * Runs the desktop game in a real SDL window for the tests, on a virtual display when the
 * environment names none. SetUp finds the display and loads the scene data, and startGame then
 * builds the store, the window and the game, in that order. The push methods only put events into
 * SDL's queue; they reach the game when play or deliverEvents empties it, so a test has to play a
 * frame before it looks for an effect. Mouse positions are in window coordinates, which
 * windowPointOf works out from an object's place on the canvas.
 */
#include "desktop/support/DesktopFixture.h"

#if defined(DODGEBALL_WITH_DESKTOP)

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "game/core/StoredProgress.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace desktoptest {

namespace {

// The process id of the Xvfb started here, 0 while there is none. It is shared by all tests of the
// program, so one display serves them all.
pid_t virtualDisplay = 0;

// Waiting after the signal collects the child, so no zombie is left; the reset to 0 makes a second
// call do nothing.
void stopVirtualDisplay() {
    if (virtualDisplay > 0) {
        kill(virtualDisplay, SIGTERM);
        waitpid(virtualDisplay, nullptr, 0);
        virtualDisplay = 0;
    }
}

// Returns an empty string on success, otherwise the reason, which SetUp shows as why the test is
// skipped.
std::string startVirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe for the virtual display";
    const pid_t child = fork();
    if (child < 0) return "the virtual display could not be started";
    if (child == 0) {
        close(fds[0]);
        // The write end stays open across exec, and Xvfb is told its number as text.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit leaves out the exit handlers and buffered output
        // inherited from the test program, and it closes the pipe, which the parent reads as the
        // end.
        _exit(127);
    }
    // With this copy left open, the parent would never see the end of the pipe when Xvfb dies
    // early, and would wait out the whole timeout.
    close(fds[1]);
    // Xvfb writes the number of the display it took once it is ready for clients.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    // Waits up to 15 seconds for each byte. "99" and a newline give the number "99"; a closed
    // pipe, an error or a timeout ends the loop as well.
    while (poll(&wait, 1, 15000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        return "Xvfb did not start (is the xvfb package installed?)";
    }
    virtualDisplay = child;
    std::atexit(stopVirtualDisplay);
    // The number 99 becomes ":99". SDL finds the display through this variable, and programs the
    // tests start inherit it.
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return {};
}

// Marks the focus events a test pushes itself, apart from the display server's.
constexpr Sint32 kPushedByTest = 0x7e57;

// The window system sends these whenever it likes, and a game that got them would depend on
// timing; a test's own carry the mark and pass.
bool focusChangeFromTheDisplay(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) &&
           event.window.data1 != kPushedByTest;
}
} // namespace

std::string ensureDisplay() {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none.
    if ((display && *display) || virtualDisplay > 0) return {};
    return startVirtualDisplay();
}

void DesktopTest::SetUp() {
#if defined(__SANITIZE_ADDRESS__)
    // The window brings in the system's OpenGL driver and D-Bus, whose one-time allocations live until the
    // process ends; they are not ours. Our own code's leaks are checked by the headless test programs.
    __lsan_disable();
#endif
    // Must come before a window is made. After a skip GoogleTest leaves out the test's body but
    // still calls TearDown, which copes with the empty pointers.
    const std::string why = ensureDisplay();
    if (!why.empty()) GTEST_SKIP() << why;
    // Tests are heard by nobody.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    data = std::make_unique<scene::SceneData>(scene::loadSceneData(DODGEBALL_DATA_DIR));
}

void DesktopTest::TearDown() {
    // The game was built on the window, so it goes first.
    game.reset();
    window.reset();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

// The stored values are written after the consent, so a pair with the same key replaces it. The
// seed is fixed, and two drawn frames have passed when this returns.
void DesktopTest::startGame(bool consentGiven, bool autoplay,
                            std::initializer_list<std::pair<const char*, int64_t>> stored) {
    auto owned = std::make_unique<platform::MemoryStore>();
    store = owned.get();
    if (consentGiven) store->setInt(stored::AgreementInt.key, 1);
    for (const auto& [key, value] : stored)
        store->setInt(key, value);
    windowSettings.vsync = false;
    window = std::make_unique<desktop::Window>(windowSettings);
    game = std::make_unique<desktop::DesktopGame>(*window, *data, std::move(owned), 7, autoplay);
    play(2, true);
}

// From the canvas to the window's pixels, then to the coordinates mouse events use: on a window
// 540 wide with 1080 pixels, pixel 300 becomes 300 * 540 / 1080 = 150. An unknown name fails the
// test and gives the corner.
platform::Vec2 DesktopTest::windowPointOf(const std::string& objectName) const {
    const platform::GameObject* object = game->world().find(objectName);
    if (!object) {
        ADD_FAILURE() << "no object " << objectName;
        return {0, 0};
    }
    EXPECT_TRUE(object->activeInHierarchy()) << objectName << " is not shown";
    const platform::Vec2 pixels = window->pixels();
    const platform::Vec2 centre =
        game->scene().canvas->canvasToScreen(platform::canvasRectOf(*object).center(), pixels);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->handle(), &w, &h);
    return {centre.x * static_cast<float>(w) / pixels.x, centre.y * static_cast<float>(h) / pixels.y};
}

// SDL_Event is a union, so only the member that belongs to the type is filled in. Fractions are
// cut off: 270.9 becomes 270.
void DesktopTest::pushMouse(Uint32 type, platform::Vec2 at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = SDL_GetWindowID(window->handle());
        event.motion.x = static_cast<Sint32>(at.x);
        event.motion.y = static_cast<Sint32>(at.y);
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.windowID = SDL_GetWindowID(window->handle());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&event);
}

// A frame after each event lets the game see the button held down before it is let go.
void DesktopTest::click(platform::Vec2 at) {
    pushMouse(SDL_MOUSEBUTTONDOWN, at);
    play(1);
    pushMouse(SDL_MOUSEBUTTONUP, at);
    play(1);
}

void DesktopTest::pushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(window->handle());
    // Text longer than the event's buffer is cut to fit.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    SDL_PushEvent(&event);
}

void DesktopTest::pushComposition(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    event.edit.windowID = SDL_GetWindowID(window->handle());
    SDL_strlcpy(event.edit.text, utf8, sizeof event.edit.text);
    // Puts the cursor after the text, counted in bytes: 3 for "Rö".
    event.edit.start = static_cast<Sint32>(SDL_strlen(event.edit.text));
    SDL_PushEvent(&event);
}

void DesktopTest::pushKey(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window->handle());
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void DesktopTest::pushFocusLoss() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = SDL_GetWindowID(window->handle());
    event.window.data1 = kPushedByTest;
    SDL_PushEvent(&event);
}

// Empties the queue, so everything pushed since the last frame arrives before the same step.
void DesktopTest::deliverEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!focusChangeFromTheDisplay(event)) game->handle(event);
}

void DesktopTest::play(int frames, bool draw) {
    for (int i = 0; i < frames; ++i) {
        deliverEvents();
        game->step(1.0f / 60.0f);
        if (draw) game->draw(1.0f / 60.0f);
    }
}

// The pixels are read before present, since the back buffer's content is undefined after a swap.
std::vector<uint8_t> DesktopTest::picture(const std::string& name, int& width, int& height) {
    game->draw(1.0f / 60.0f);
    std::vector<uint8_t> rgb = window->readPixels(width, height);
    if (const char* folder = std::getenv("DODGEBALL_SCREENSHOTS"); folder && *folder)
        desktop::writePng(std::string(folder) + "/" + name + ".png", rgb, width, height);
    window->present();
    return rgb;
}

} // namespace desktoptest

#endif
