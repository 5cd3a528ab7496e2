/*
 * Condenses each frame into one Readout that callers fetch through now(). The running values are
 * copied straight from the game and UI objects, while the endings are worked out by comparing the
 * menu animator's flags with those kept from the previous call. afterFrame() therefore has to run
 * once per frame: a skipped frame loses its events, and an ending shows up in one readout only.
 */
#include "scene/GameReadout.h"

#include <algorithm>

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/UI_Script.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/Ui.h"
#include "scene/Scene.h"

namespace scene {

namespace {

// The words and colour of what happened to a character, if it has a callout; shown a little above its
// effect.
std::optional<Callout> calloutFor(const match::Event& event) {
    // The position is read before the kind is known, so an event without a callout needs a valid
    // where too. A place at height 0.9 puts the words at 2.5.
    const platform::Vec3 at = event.where->position() + platform::Vec3{0.0f, 1.6f, 0.0f};
    switch (event.what) {
    case match::Happening::KnockOut:
        return Callout{"HIT!", at, {1.0f, 0.35f, 0.25f, 1.0f}};
    case match::Happening::Dodge:
        return Callout{"DODGED!", at, {0.45f, 0.9f, 1.0f, 1.0f}};
    case match::Happening::Miss:
        return Callout{"MISS", at, {1.0f, 1.0f, 1.0f, 1.0f}};
    default:
        return std::nullopt;
    }
}

} // namespace

// before_ is filled by look(), which reads game_, so game_ must stay declared ahead of it. A
// result flag already set at construction does not count as a new ending.
GameReadout::GameReadout(const platform::World& world, const Scene& scene)
    : world_(world), game_(*scene.game), ui_(*scene.ui), before_(look()) {}

// Without a menu animator every flag reads false. Either full or final win sets stageWon, so one
// following the other without a gap is a single ending.
GameReadout::Screens GameReadout::look() const {
    Screens now;
    const platform::Animator* menu = game_.MainMenuAnim;
    if (!menu) return now;
    now.matchWon = menu->getBool(menuflags::SemiWinBool);
    now.matchLost = menu->getBool(menuflags::SemiLooseBool);
    now.stageWon = menu->getBool(menuflags::FullWinBool) || menu->getBool(menuflags::FinalWinBool);
    now.stageLost = menu->getBool(menuflags::FullLooseBool);
    return now;
}

void GameReadout::afterFrame() {
    Readout& r = now_;
    r.matchInPlay = game_.MatchInPlay();
    r.matchWon = game_.WINBool;
    r.matchLost = game_.LoseBool;
    r.clockSeconds = game_.MatchClockSeconds;
    r.homeScore = game_.PlayerScore;
    r.awayScore = game_.EnemyScore;
    // A decided match has already moved the game on to the next number: the number stays the decided one's
    // until the next match begins.
    if (!game_.WINBool && !game_.LoseBool) r.gameNumber = game_.GameInt;
    r.stageName = game_.StageNameText ? game_.StageNameText->text() : std::string();
    r.coins = game_.NuDavaiDavaiVzlamivai;
    r.level = game_.Lvl;

    const Screens now = look();
    const auto rose = [](bool before, bool after) { return after && !before; };
    const bool won = rose(before_.matchWon, now.matchWon) || rose(before_.stageWon, now.stageWon);
    const bool lost = rose(before_.matchLost, now.matchLost) || rose(before_.stageLost, now.stageLost);
    r.matchEnded = won || lost ? std::optional<bool>(won) : std::nullopt;
    const bool stage = rose(before_.stageWon, now.stageWon) || rose(before_.stageLost, now.stageLost);
    r.stageEnded = stage ? std::optional<bool>(won) : std::nullopt;
    before_ = now;

    r.happened = game_.Happened.of(world_.frameCount());
    r.callouts.clear();
    for (const match::Event& event : r.happened) {
        const std::optional<Callout> callout = calloutFor(event);
        // An effect played twice in a frame is seen once.
        const auto same = [&](const Callout& c) { return c.words == callout->words && c.at == callout->at; };
        // The null test must come first, because same dereferences callout.
        if (callout && std::none_of(r.callouts.begin(), r.callouts.end(), same))
            r.callouts.push_back(*callout);
    }
    r.litCover = game_.LitRouletteCover();
    r.fireBar = ui_.FireIndicator;
    r.fireShotReady = ui_.FireBarFull();
}

} // namespace scene
