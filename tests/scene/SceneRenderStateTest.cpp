// What the scene tells a front end beyond the game's own fields: how each effect looks and which sound it
// makes, and which objects are characters drawn as posed figures with which hand. A front end reads only
// this, so renaming an object must not change the picture or the sound.

#include <gtest/gtest.h>

#include <map>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "game/support/GameFixture.h"
#include "platform/animation/Animator.h"
#include "platform/render/Render.h"

namespace {

using platform::EffectLook;
using platform::SoundEffect;

// Google Test builds a new fixture for each test, so both tests start from their own scene. The
// members are initialised in declaration order: game has to stay first, because the two references
// below it are bound through game.scene().
class SceneRenderState : public ::testing::Test {
  protected:
    // The lambda runs at once, so that a GameSetup with one field changed can serve as a default
    // member initialiser.
    GameFixture game{[] {
        GameSetup setup;
        setup.startUp = false;
        return setup;
    }()};
    const GameController& g = *game.scene().game;
    const BallController& ball = *game.scene().ball;
};

TEST_F(SceneRenderState, EveryEffectSaysHowItLooksAndWhichSoundItMakes) {
    // One row per effect to check. An empty sound is an expectation too: the comparison below then
    // fails if the effect has any cue at all.
    struct Expected {
        const platform::ParticleEffect* effect;
        EffectLook look;
        std::optional<SoundEffect> sound;
    };
    std::vector<Expected> expected = {
        {g.Salut1, EffectLook::Fireworks, {}},       {g.Salut5, EffectLook::Fireworks, {}},
        {ball.FireSystemLine, EffectLook::Fire, {}}, {ball.FireSystemFire, EffectLook::Fire, {}},
        {ball.FireSystemShot, EffectLook::Fire, {}},
    };
    for (const platform::ParticleEffect* cloud : g.CloudPS)
        expected.push_back({cloud, EffectLook::Cloud, {}});
    // Each slot adds six rows, two for the player, two for the enemy and two for the throw, so the
    // five slots add thirty.
    for (size_t slot = 0; slot < 5; ++slot) {
        const PlayersController& player = *g.PCSCbox[slot];
        const EnemyController& enemy = *g.EnemySCbox[slot];
        const ThrowController& aiming = *ball.TCSCbox[slot];
        expected.push_back({player.PS_Hit, EffectLook::Sparks, SoundEffect::Hit});
        expected.push_back({player.PS_Evaded, EffectLook::Sparks, SoundEffect::Dodge});
        expected.push_back({enemy.PS_Hit, EffectLook::Sparks, SoundEffect::Hit});
        expected.push_back({enemy.PS_Evaded, EffectLook::Sparks, SoundEffect::Dodge});
        expected.push_back({aiming.ParSys, EffectLook::Sparks, {}});
        expected.push_back({aiming.PS_Miss, EffectLook::Sparks, SoundEffect::Miss});
    }
    for (const Expected& e : expected) {
        // A fatal assertion, since the next line dereferences the pointer; the checks after it are
        // non-fatal, so one run reports every mismatch.
        ASSERT_NE(e.effect, nullptr);
        const std::string& name = e.effect->gameObject().name();
        EXPECT_EQ(e.effect->look(), e.look) << name;
        EXPECT_EQ(e.effect->soundCue(), e.sound) << name;
    }
    // Only the hits, dodges and misses make a sound: ten of each (a character's miss effect is shared by
    // both teams' uses of it).
    std::map<SoundEffect, int> sounds;
    // This walks the whole world, not the table, so a sounding effect that no row names is still
    // counted. The rows hold five hits per team, which makes the ten, but only five misses; the
    // other five are seen only here.
    for (const auto& object : game.world().objects())
        if (const auto* effect = object->getComponent<platform::ParticleEffect>();
            effect && effect->soundCue())
            sounds[*effect->soundCue()] += 1;
    EXPECT_EQ(sounds, (std::map<SoundEffect, int>{
                          {SoundEffect::Hit, 10}, {SoundEffect::Dodge, 10}, {SoundEffect::Miss, 10}}));
}

TEST_F(SceneRenderState, EveryCharacterIsAFigureHoldingTheBallInItsOwnHand) {
    // Five players, five enemies and the five previews below should make fifteen distinct objects.
    // They are collected by address, so names play no part.
    std::set<const platform::GameObject*> characters;
    std::set<const platform::Transform*> courtHands;
    for (size_t slot = 0; slot < 5; ++slot) {
        characters.insert(&g.PCSCbox[slot]->gameObject());
        characters.insert(&g.EnemySCbox[slot]->gameObject());
        courtHands.insert(ball.PlayersHands[slot]);
        courtHands.insert(ball.EnemyHands[slot]);
    }
    for (const platform::Animator* preview : {g.BBanim1, g.BBanim2, g.BBanim3, g.BBanim4, g.BBanim5})
        characters.insert(&preview->gameObject());

    std::set<const platform::GameObject*> figures;
    std::set<const platform::Transform*> figureHands;
    for (const auto& object : game.world().objects()) {
        const auto* figure = object->getComponent<platform::CharacterFigure>();
        // A character without a figure is passed over here without a failure; the comparison of
        // the two sets after the loop is what catches it.
        if (!figure) continue;
        figures.insert(object.get());
        figureHands.insert(&figure->hand());
        const platform::Transform& body = figure->bodyMesh().gameObject().transform();
        EXPECT_EQ(figure->bodyMesh().shape(), platform::MeshShape::Capsule) << object->name();
        // Together with the next check this fixes the chain object, body, hand: the hand hangs
        // from the body mesh and not directly from the character.
        EXPECT_EQ(body.parent(), &object->transform()) << object->name();
        EXPECT_EQ(figure->hand().parent(), &body) << object->name();
        const auto* animator = object->getComponent<platform::Animator>();
        ASSERT_NE(animator, nullptr) << object->name();
        // The arm swings with the clip: up at the wind-up, forward at the release, both inside the clip.
        const platform::ThrowTimings timings = figure->throwTimings();
        EXPECT_LT(timings.windUp, timings.release) << object->name();
        // Not every animator has to have this state. Without it only the order of the two timings
        // is checked; with it they must equal the clip's event times exactly, with no tolerance.
        if (const platform::AnimationState* clip = animator->definition().findState("Throw")) {
            EXPECT_EQ(timings.windUp, animator->definition().eventTime("Throw", "ThrowZamah"))
                << object->name();
            EXPECT_EQ(timings.release, animator->definition().eventTime("Throw", "ThrowAnimVoid"))
                << object->name();
            EXPECT_LE(timings.release, clip->clip.length) << object->name();
        }
    }
    // Equality works both ways: no character lacks a figure, and no other object has one.
    EXPECT_EQ(figures, characters);
    for (const platform::Transform* hand : courtHands)
        EXPECT_TRUE(figureHands.count(hand)) << hand->gameObject().name();
    // The set drops duplicates, so two figures sharing one hand would leave fourteen. The ten
    // court hands alone could not show this for the previews.
    EXPECT_EQ(figureHands.size(), 15u);
}

} // namespace
