#pragma once
// The autoplay player: plays the game as a person would, with the pointer only. It ticks and confirms
// the consent notice, presses play, aims every home throw by pressing on the court, dragging and
// letting go, and presses the buttons that lead on from the result, stage and meter screens. It reads
// nothing but what the screen shows (ScreenReader) and never calls the game's operations.

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/bot/AimPlanner.h"
#include "app/bot/ScreenReader.h"
#include "platform/random/Random.h"

namespace bot {

struct BotSettings {
    uint64_t seed = 1;
    // Each throw's direction misses the chosen opponent by an angle drawn uniformly from
    // [-aimErrorDegrees, aimErrorDegrees]: a person's hand is not exact. With this much the player wins
    // most matches but not all, and now and then loses a stage, as a person does.
    float aimErrorDegrees = 30.0f;
    // How long a person takes to act on something that has just appeared.
    float reactionSeconds = 0.35f;
    // How long a person reads a screen before pressing its button.
    float readingSeconds = 1.2f;
};

struct BotCounts {
    int buttonPresses = 0;
    int throws = 0; // presses on the court that were let go
};

class AutoplayBot {
  public:
    AutoplayBot(platform::World& world, BotSettings settings);

    // Call before every frame: queues this frame's pointer events.
    void beforeFrame();
    const BotCounts& counts() const { return counts_; }

  private:
    enum class Doing { Looking, PressingButton, Aiming };

    struct Press {
        std::string_view button;
        platform::Vec2 at;
    };
    std::optional<Press> buttonToPress() const;
    void watchTheBall(double now);
    void startAim(const PlayersController& holder, double now);
    void continueAim(double now);
    void finishAim(double now);
    const EnemyController* chooseOpponent();
    float drawError();

    ScreenReader screen_;
    platform::World& world_;
    BotSettings settings_;
    // Its own, so the game's draws stay those of the run's seed; the engine's mapping of bits to numbers
    // (not the standard library's distributions), so a seed plays alike in every build.
    platform::Random random_;
    BotCounts counts_;

    Doing doing_ = Doing::Looking;
    double readyAt_ = 0.0; // no new action before this game time
    platform::Vec2 pointerAt_{0.0f};

    // The button on screen that the player is reading up to, since when.
    std::string_view reading_;
    double readingSince_ = 0.0;

    // The ball seen resting in a home hand, since when.
    const PlayersController* restingWith_ = nullptr;
    double restingSince_ = 0.0;

    // The throw being aimed.
    const PlayersController* thrower_ = nullptr;
    const EnemyController* opponent_ = nullptr;
    float aimYaw_ = 0.0f;         // the aim's facing: the throw line runs sideways to it
    float error_ = 0.0f;          // this throw's miss angle
    platform::Vec3 finger_{0.0f}; // the floor point under the finger
    float lastFingerMove_ = 0.0f;
    std::optional<platform::Vec3> lastAim_;
    DragResponse response_;
    int dragFrames_ = 0;
};

} // namespace bot
