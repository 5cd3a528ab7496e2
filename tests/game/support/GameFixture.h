#pragma once
// The real game scene for tests: built from data/ into a world with the in-memory store (optionally
// pre-filled), recording services and the scriptable random generator, then started up. Time runs in
// fixed 1/60 s frames; the pointer and the buttons are used the way a player uses them.
//
//   GameFixture game;                              // consent stored: start-up loads the game at once
//   GameFixture fresh(GameSetup::freshInstall());  // an empty store: the consent notice waits
//   GameSetup setup; setup.ints = {{"Lvl", 5}}; setup.startUp = false;
//   GameFixture later(setup); later.random().scriptInts({3}); later.start();
//
//   game.pressButton("PlayButton");   // down and up at the button's centre, through the canvas
//   game.advanceSeconds(1.0);
//   game.pressOver(someWorldPoint); game.dragOver(other); game.releaseOver(other);

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "scene/Scene.h"
#include "support/RecordingServices.h"

struct GameSetup {
    std::vector<std::pair<std::string, int64_t>> ints;      // stored before start-up
    std::vector<std::pair<std::string, std::string>> texts; // stored before start-up
    uint64_t seed = 1;
    bool startUp = true; // false: call start() yourself (e.g. after scripting random draws)

    // Consent given, nothing else stored: start-up loads a fresh game.
    GameSetup() { ints.emplace_back("AgreementInt", 1); }
    // Nothing stored at all, as on a first start.
    static GameSetup freshInstall() {
        GameSetup setup;
        setup.ints.clear();
        return setup;
    }
};

class GameFixture {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameFixture(GameSetup setup = {});
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    void start(); // World::startUp, once

    platform::World& world() { return *world_; }
    scene::Scene& scene() { return scene_; }
    const scene::SceneData& data() const;
    platform::MemoryStore& store() { return *store_; }
    platform::Random& random() { return world_->random(); }
    // What the game asked of its services, every event in order.
    testsupport::RecordingHaptics& haptics() { return *seen_.haptics; }
    testsupport::RecordingLog& log() { return *seen_.log; }
    testsupport::RecordingBrowser& browser() { return *seen_.browser; }
    testsupport::RecordingAudio& audio() { return *seen_.audio; }

    // Time.
    void advanceFrames(int frames = 1);
    void advanceSeconds(double seconds); // whole frames, at least as long as asked

    // The pointer at screen pixels (the screen is the 1080 x 1920 reference canvas unless changed).
    void pressAt(platform::Vec2 screenPoint);
    void dragTo(platform::Vec2 screenPoint);
    void releaseAt(platform::Vec2 screenPoint);
    // The pointer over a world point, as the main camera shows it.
    platform::Vec2 screenPointOf(platform::Vec3 worldPoint) const;
    void pressOver(platform::Vec3 worldPoint) { pressAt(screenPointOf(worldPoint)); }
    void dragOver(platform::Vec3 worldPoint) { dragTo(screenPointOf(worldPoint)); }
    void releaseOver(platform::Vec3 worldPoint) { releaseAt(screenPointOf(worldPoint)); }

    // Presses and releases at the centre of the button's rectangle and runs one frame, so the press goes
    // through the canvas like a player's (hidden panels, covers and the blocking overlay are honoured).
    // Fails the test (and presses nothing) when the button cannot be pressed there.
    void pressButton(std::string_view name);
    // Whether a press at the centre of the object's rectangle would reach a pressable button on it.
    bool isPressable(std::string_view name) const;
    // Types into an input field and ends the edit, as a player confirming a text.
    void typeInto(std::string_view name, std::string text);

    // Objects by name; a missing object fails the test.
    platform::GameObject& object(std::string_view name) const;
    template <class T> T& component(std::string_view name) const {
        T* found = object(name).getComponent<T>();
        if (!found) failMissing(name, "component");
        return *found;
    }
    bool shown(std::string_view name) const { return object(name).activeInHierarchy(); }
    std::string text(std::string_view name) const; // the Text on that object
    // The screen shown now: the main-menu controller's state ("Menu", "Match", "Shop", ...).
    std::string screen() const;

  private:
    [[noreturn]] void failMissing(std::string_view name, const char* what) const;
    platform::Vec2 centreOnScreen(const platform::GameObject& object) const;

    std::unique_ptr<platform::World> world_;
    testsupport::Recorders seen_{};
    platform::MemoryStore* store_ = nullptr;
    scene::Scene scene_;
    bool started_ = false;
};
