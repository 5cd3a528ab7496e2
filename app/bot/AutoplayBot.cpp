#include "app/bot/AutoplayBot.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"

namespace bot {

namespace {

// The buttons the player presses, in the order it looks for them: the consent notice covers everything
// else; a result, stage or meter screen is answered before the menu's play button is looked at. Reward
// offers (advertisements), the shop, the statistics and the settings are never chosen.
constexpr std::array<std::string_view, 9> kButtonsToPress = {
    "AgreementButtonYes",   // tick the consent box
    "AgreementButtonOk",    // and confirm it
    "NextGameButton",       // the next match of the stage, after a won match
    "NextGameButtonLoose",  // and after a lost one
    "StageNoThanksButton",  // "no thanks" to the stage-won coin offer
    "FinalNoThanksButton",  // the same after a won final
    "UnlockNoThanksButton", // on from the meter screen
    "NextLvlButton",        // on from a lost stage
    "PlayButton",
};

// The court point every home aim faces when the press starts it.
const platform::Vec3 kAimFacing{0.0f, 0.82f, 23.0f};
// Where on the court the finger goes down: this far ahead of the thrower, tried in turn until one is
// on the screen and clear of the interface.
constexpr std::array<float, 5> kPressAhead = {3.0f, 2.0f, 4.5f, 6.0f, 1.0f};
constexpr int kMinDragFrames = 12;         // a drag of a fifth of a second at least
constexpr int kMaxDragFrames = 60;         // let go after a second, aimed or not
constexpr float kLongestFingerMove = 0.8f; // metres of court per frame
const float kAimedWithin = 0.4f * std::numbers::pi_v<float> / 180.0f;

} // namespace

AutoplayBot::AutoplayBot(platform::World& world, BotSettings settings)
    : screen_(world), world_(world), settings_(settings), random_(settings.seed) {}

void AutoplayBot::beforeFrame() {
    const double now = world_.time();
    platform::Pointer& pointer = world_.pointer();
    switch (doing_) {
    case Doing::PressingButton:
        // Down in one frame, up in the next, on the same spot: a tap on the button.
        pointer.release(pointerAt_);
        doing_ = Doing::Looking;
        readyAt_ = now + settings_.reactionSeconds;
        return;
    case Doing::Aiming:
        continueAim(now);
        return;
    case Doing::Looking:
        break;
    }
    if (now < readyAt_) return;
    if (const std::optional<Press> press = buttonToPress()) {
        if (press->button != reading_) {
            reading_ = press->button;
            readingSince_ = now;
        }
        if (now - readingSince_ < settings_.readingSeconds) return;
        reading_ = {};
        pointerAt_ = press->at;
        pointer.press(pointerAt_);
        doing_ = Doing::PressingButton;
        ++counts_.buttonPresses;
        restingWith_ = nullptr;
        return;
    }
    reading_ = {};
    watchTheBall(now);
}

std::optional<AutoplayBot::Press> AutoplayBot::buttonToPress() const {
    for (std::string_view name : kButtonsToPress)
        if (const std::optional<platform::Vec2> point = screen_.pressablePoint(name))
            return Press{name, *point};
    return std::nullopt;
}

// A throw is started once the ball has rested in a home hand for a moment, as a person waits to see
// that the ball has arrived.
void AutoplayBot::watchTheBall(double now) {
    const PlayersController* holder = screen_.homeHolder();
    if (holder != restingWith_) {
        restingWith_ = holder;
        restingSince_ = now;
        return;
    }
    if (holder && now - restingSince_ >= settings_.reactionSeconds) startAim(*holder, now);
}

const EnemyController* AutoplayBot::chooseOpponent() {
    const std::vector<const EnemyController*> standing = screen_.opponentsInPlay();
    if (standing.empty()) return nullptr;
    return standing[static_cast<size_t>(random_.range(0, static_cast<int>(standing.size())))];
}

float AutoplayBot::drawError() {
    const float widest = settings_.aimErrorDegrees * std::numbers::pi_v<float> / 180.0f;
    if (widest <= 0.0f) return 0.0f;
    return random_.range(-widest, widest);
}

void AutoplayBot::startAim(const PlayersController& holder, double now) {
    opponent_ = chooseOpponent();
    if (!opponent_) return;
    const platform::Vec3 ball = screen_.ballPosition();
    aimYaw_ = yawTowards(ball, kAimFacing);
    const platform::Vec3 feet = screen_.positionOf(holder);
    for (const float ahead : kPressAhead) {
        const platform::Vec3 spot = platform::Vec3{feet.x, feet.y, feet.z} + yawForward(aimYaw_) * ahead;
        const std::optional<platform::Vec2> onScreen = screen_.toScreen(spot);
        if (!onScreen || !screen_.isOpenCourt(*onScreen)) continue;
        thrower_ = &holder;
        error_ = drawError();
        finger_ = spot;
        lastFingerMove_ = 0.0f;
        lastAim_.reset();
        dragFrames_ = 0;
        pointerAt_ = *onScreen;
        world_.pointer().press(pointerAt_);
        doing_ = Doing::Aiming;
        return;
    }
    // Nowhere to put the finger down now; look again a moment later.
    readyAt_ = now + settings_.reactionSeconds;
}

void AutoplayBot::continueAim(double now) {
    ++dragFrames_;
    const std::optional<platform::Vec3> aim = thrower_ ? screen_.aimPoint(*thrower_) : std::nullopt;
    if (!aim || screen_.homeHolder() != thrower_) {
        finishAim(now);
        return;
    }
    if (!screen_.isInPlay(*opponent_)) {
        opponent_ = chooseOpponent();
        if (!opponent_) {
            finishAim(now);
            return;
        }
    }
    const platform::Vec3 ball = screen_.ballPosition();
    const platform::Vec3 side = yawRight(aimYaw_);
    if (lastAim_) response_.observe(lastFingerMove_, glm::dot(*aim - *lastAim_, side));
    lastAim_ = aim;

    const float wantedYaw = yawTowards(ball, screen_.positionOf(*opponent_)) + error_;
    const bool aimed = std::abs(wrapAngle(yawTowards(ball, *aim) - wantedYaw)) < kAimedWithin;
    if ((aimed && dragFrames_ >= kMinDragFrames) || dragFrames_ >= kMaxDragFrames) {
        finishAim(now);
        return;
    }
    const float correction = sidewaysCorrection(ball, *aim, aimYaw_, wantedYaw);
    const float move = response_.fingerMoveFor(correction, kLongestFingerMove);
    const platform::Vec3 nextFinger = finger_ + side * move;
    const std::optional<platform::Vec2> onScreen = screen_.toScreen(nextFinger);
    if (!onScreen) {
        // The finger is at the screen's edge: this is as far as the drag goes.
        lastFingerMove_ = 0.0f;
        return;
    }
    finger_ = nextFinger;
    lastFingerMove_ = move;
    pointerAt_ = *onScreen;
    world_.pointer().moveTo(pointerAt_);
}

void AutoplayBot::finishAim(double now) {
    world_.pointer().release(pointerAt_);
    ++counts_.throws;
    doing_ = Doing::Looking;
    thrower_ = nullptr;
    restingWith_ = nullptr;
    readyAt_ = now + settings_.reactionSeconds;
}

} // namespace bot
