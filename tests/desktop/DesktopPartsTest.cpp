// The desktop front end's parts that need no window: typing, the characters' poses, the particles and
// trails, the synthesised sounds and the stand-in advertisement.

#if defined(DODGEBALL_WITH_DESKTOP)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "app/desktop/DesktopServices.h"
#include "app/desktop/SoundSynth.h"
#include "app/desktop/TextEditing.h"
#include "app/render/CharacterPose.h"
#include "app/render/ParticleSystem.h"
#include "platform/core/World.h"

namespace {

using platform::Vec3;
using render::Bone;

TEST(DesktopTyping, AddsWhatFitsInTwelveUnitsAndErasesWholeCharacters) {
    struct Case {
        const char* before;
        const char* typed;
        const char* after;
    } const cases[] = {
        {"MY TEAM", "!", "MY TEAM!"},
        {"", "Команда", "Команда"},
        {"ABCDEFGHIJK", "ЖЖ", "ABCDEFGHIJKЖ"}, // the second Ж would be the thirteenth unit
        {"ABCDEFGHIJK", "😀", "ABCDEFGHIJK"},   // two units do not fit in one
        {"ABCDEFGHIJ", "😀", "ABCDEFGHIJ😀"},
        {"A", "B\nC\tD", "ABCD"}, // a name is one line
        {"A", "\xC2\x85Z", "AZ"}, // nor a C1 control
        {"A", "\xFF\xFEZ", "AZ"}, // bytes that are not UTF-8 are not the player's text
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop::withTyped(c.before, c.typed, 12), c.after) << c.before << c.typed;

    EXPECT_EQ(desktop::withoutLastCharacter("Ёж"), "Ё");
    EXPECT_EQ(desktop::withoutLastCharacter("a😀"), "a");
    EXPECT_EQ(desktop::withoutLastCharacter("a"), "");
    EXPECT_EQ(desktop::withoutLastCharacter(""), "");
    EXPECT_EQ(desktop::withoutLastCharacter("ab\x80"), "ab"); // a stray byte is one character
}

Vec3 placed(const render::Pose& pose, Bone bone, Vec3 rest) {
    return Vec3(pose[bone] * glm::vec4(rest, 1.0f));
}

render::PoseInput inState(const char* state, float time, float length) {
    render::PoseInput in;
    in.state = state;
    in.time = time;
    in.clipLength = length;
    return in;
}

TEST(DesktopPose, AHeldBallStaysInTheHandUntilTheThrowSwingsIt) {
    render::PoseInput in = inState("Run", 0.2f, 0.7f);
    in.holdsBall = true;
    in.groundSpeed = 4.0f;
    const Vec3 hand = in.handRest;
    // Running with the ball: the arm does not swing it away (the torso leans a little, the hand goes with
    // it).
    EXPECT_LT(glm::distance(placed(render::poseFor(in), Bone::ArmRight, hand), hand), 0.2f);
    // At the wind-up the hand is up behind the shoulder; at the release it is ahead again.
    in.state = "Throw";
    in.time = in.windUpTime;
    const Vec3 windUp = placed(render::poseFor(in), Bone::ArmRight, hand);
    EXPECT_LT(windUp.z, 0.0f);
    EXPECT_GT(windUp.y, render::figure::kShoulderRight.y);
    in.time = in.releaseTime;
    EXPECT_GT(placed(render::poseFor(in), Bone::ArmRight, hand).z, 0.3f);
    // Without the ball the arm hangs.
    render::PoseInput empty = inState("Run", 0.0f, 0.7f);
    EXPECT_LT(placed(render::poseFor(empty), Bone::ArmRight, hand).y, 0.0f);
}

TEST(DesktopPose, RunningSwingsTheLegsWithTheSpeedAndAKnockOutLaysTheBodyDown) {
    const Vec3 foot = render::figure::kHipLeft + Vec3{0, -render::figure::kLegLength, 0};
    render::PoseInput standing = inState("Run", 0.175f, 0.7f); // a quarter stride: the widest swing
    render::PoseInput running = standing;
    running.groundSpeed = 4.0f;
    const float still = std::abs(placed(render::poseFor(standing), Bone::LegLeft, foot).z);
    const float moving = std::abs(placed(render::poseFor(running), Bone::LegLeft, foot).z);
    EXPECT_LT(still, 0.05f);
    EXPECT_GT(moving, 0.25f);

    const Vec3 head{0.0f, 0.72f, 0.0f};
    const render::Pose lying = render::poseFor(inState("Vibivanie", 0.8f, 6.0f));
    EXPECT_LT(placed(lying, Bone::Head, head).y, -0.4f); // near the floor (the feet are at -0.9)
    const render::Pose up = render::poseFor(inState("Vibivanie", 2.0f, 6.0f));
    EXPECT_GT(placed(up, Bone::Head, head).y, 0.4f); // walking off on its feet
    // A dodge to the left leans to the left, one to the right to the right.
    EXPECT_LT(placed(render::poseFor(inState("UklonLeft", 0.4f, 0.8f)), Bone::Head, head).x, -0.3f);
    EXPECT_GT(placed(render::poseFor(inState("UklonRight", 0.4f, 0.8f)), Bone::Head, head).x, 0.3f);
}

TEST(DesktopPose, GarmentsHangFromTheBoneTheySitOn) {
    EXPECT_EQ(render::boneForPart({-0.17f, -0.84f, 0.08f}), Bone::LegLeft);
    EXPECT_EQ(render::boneForPart({0.17f, -0.84f, 0.08f}), Bone::LegRight);
    EXPECT_EQ(render::boneForPart({0, 0.98f, 0}), Bone::Head);
    EXPECT_EQ(render::boneForPart({0, -0.32f, 0}), Bone::Root);
    EXPECT_EQ(render::boneForPart({0, 0.2f, 0}), Bone::Torso);
}

struct EffectWorld {
    platform::World world;
    platform::ParticleEffect& effect(const char* name, platform::EffectLook look) {
        return world.addComponent<platform::ParticleEffect>(world.createObject(name), look);
    }
};

size_t ownedBy(const render::ParticleSystem& system, const platform::ParticleEffect& effect) {
    return static_cast<size_t>(std::count_if(system.particles().begin(), system.particles().end(),
                                             [&](const render::Particle& p) { return p.owner == &effect; }));
}

TEST(DesktopParticles, BurstOnPlaySprayWhilePlayingEmptyOnClearAndNeverReplayHistory) {
    EffectWorld scene;
    platform::ParticleEffect& hit = scene.effect("Enemy0PS_Hit", platform::EffectLook::Sparks);
    platform::ParticleEffect& fire = scene.effect("FireSystemFire", platform::EffectLook::Fire);
    hit.play();
    hit.stop(); // played before the window first looked: not shown again
    render::ParticleSystem system;
    system.follow(hit, Vec3{0}, 0.016f);
    system.follow(fire, Vec3{0}, 0.016f);
    EXPECT_EQ(system.particles().size(), 0u);

    hit.play();
    hit.stop();
    system.follow(hit, Vec3{0}, 0.016f);
    const size_t burst = ownedBy(system, hit);
    EXPECT_GT(burst, 10u);
    system.follow(hit, Vec3{0}, 0.016f); // stopped: nothing more
    EXPECT_EQ(ownedBy(system, hit), burst);

    fire.play();
    for (int i = 0; i < 30; ++i) {
        system.follow(fire, Vec3{0}, 1.0f / 60.0f);
        system.step(1.0f / 60.0f);
    }
    EXPECT_GT(ownedBy(system, fire), 5u);
    fire.clear();
    system.follow(fire, Vec3{0}, 0.0f);
    EXPECT_EQ(ownedBy(system, fire), 0u);
    // Everything dies out once nothing plays.
    fire.stop();
    for (int i = 0; i < 300; ++i)
        system.step(1.0f / 60.0f);
    EXPECT_EQ(system.particles().size(), 0u);
}

TEST(DesktopParticles, ATrailFollowsWhileEmittingFadesAndIsDroppedOnClear) {
    platform::World world;
    platform::Trail& trail = world.addComponent<platform::Trail>(world.createObject("Ball"));
    render::ParticleSystem system;
    for (int i = 0; i < 10; ++i)
        system.follow(trail, Vec3{0, 1, 0.5f * i}, true, 1.0f / 60.0f);
    EXPECT_EQ(system.trailPoints(trail).size(), 10u);
    trail.clear();
    system.follow(trail, Vec3{0, 1, 10}, true, 1.0f / 60.0f);
    EXPECT_EQ(system.trailPoints(trail).size(), 1u);
    trail.setEmitting(false);
    for (int i = 0; i < 60; ++i)
        system.follow(trail, Vec3{0, 1, 10.0f + i}, true, 1.0f / 60.0f);
    EXPECT_TRUE(system.trailPoints(trail).empty());
}

// The window opens the game's own pages as local files, so the privacy policy reads offline.
TEST(DesktopBrowser, TheGamesOwnPageIsALocalFileAddress) {
    EXPECT_EQ(desktop::SystemBrowser::shippedPageAddress("/opt/dodge ball/data", "privacy-policy.html"),
              "file:///opt/dodge%20ball/data/privacy-policy.html");
    const std::string shipped =
        desktop::SystemBrowser::shippedPageAddress(DODGEBALL_PAGES_DIR, "privacy-policy.html");
    EXPECT_TRUE(shipped.starts_with("file:///")) << shipped;
    // The policy is there, and says what the game keeps, that nothing leaves the device and what a recording
    // holds.
    std::ifstream file(std::string(DODGEBALL_PAGES_DIR) + "/privacy-policy.html");
    const std::string policy{std::istreambuf_iterator<char>(file), {}};
    for (const char* says : {"Nothing leaves your device", "What the game stores", "A recording holds",
                             "team's name", "WITHDRAW CONSENT", "REPORT A PROBLEM"})
        EXPECT_NE(policy.find(says), std::string::npos) << says;
}

TEST(DesktopSounds, EveryEffectIsShortAudibleAndStartsAndEndsQuietly) {
    using platform::SoundEffect;
    for (int index = 0; index < platform::kSoundEffectCount; ++index) {
        const auto effect = static_cast<SoundEffect>(index);
        const std::vector<float> samples = desktop::synthesize(effect);
        ASSERT_GT(samples.size(), static_cast<size_t>(desktop::kSampleRate / 50));
        EXPECT_LT(samples.size(), static_cast<size_t>(desktop::kSampleRate * 2));
        float loudest = 0.0f;
        for (float s : samples)
            loudest = std::max(loudest, std::abs(s));
        EXPECT_GT(loudest, 0.1f);
        EXPECT_LE(loudest, 1.0f);
        EXPECT_LT(std::abs(samples.front()), 0.05f);
        EXPECT_LT(std::abs(samples.back()), 0.05f);
    }
}

TEST(DesktopAdvertisement, RewardsOnceAfterItsCountdownAndTakesNoSecondMeanwhile) {
    desktop::CountdownAdvertising ads;
    int rewards = 0, second = 0;
    ads.showRewarded([&] { ++rewards; });
    ads.showRewarded([&] { ++second; }); // pressed again under the overlay
    EXPECT_TRUE(ads.busy());
    for (int i = 0; i < 170; ++i)
        ads.advance(1.0f / 60.0f);
    EXPECT_EQ(rewards, 0);
    for (int i = 0; i < 20; ++i)
        ads.advance(1.0f / 60.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(ads.busy());
    EXPECT_EQ(ads.shown, 1);
    ads.advance(5.0f);
    EXPECT_EQ(rewards, 1);
}

} // namespace

#endif
