// The sounds a frame calls for beside the game's own: each hop of a purchase roulette ticks, and the fire
// shot's bar ticks once as it fills up.

#if defined(DODGEBALL_WITH_DESKTOP)

#include <gtest/gtest.h>

#include <algorithm>

#include "app/render/SoundCues.h"
#include "app/support/Play.h"
#include "game/core/GameController.h"
#include "game/core/UI_Script.h"
#include "game/match/BallController.h"
#include "platform/input/Pointer.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"

namespace {

using platform::SoundEffect;

struct HeardAudio : platform::Audio {
    std::vector<SoundEffect> played;
    void play(SoundEffect effect) override {
        if (!muted) played.push_back(effect);
    }
};

struct SoundCuesTest : ::testing::Test {
    std::unique_ptr<headless::GameSession> session =
        apptest::startGame(apptest::storeWith({{"AgreementInt", 1}, {"NuDavaiDavaiVzlamivai", 1000}}), 5);
    platform::World& world = session->world();
    const scene::Scene& scene = session->scene();
    scene::GameReadout readout{world, scene};
    render::SoundCues cues{world};

    HeardAudio* audio = nullptr;

    SoundCuesTest() {
        world.pointer().setScreenSize(platform::Canvas::kReferenceSize);
        auto heard = std::make_unique<HeardAudio>();
        audio = heard.get();
        world.services().audio = std::move(heard);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            cues.beforeFrame(false, {}, platform::Canvas::kReferenceSize);
            world.frame(headless::kFrameSeconds);
            readout.afterFrame();
            cues.afterFrame(readout.now());
        }
    }
    void tap(const char* name) {
        const platform::Vec2 at = platform::canvasRectOf(*world.find(name)).center();
        world.pointer().press(at);
        world.pointer().release(at);
        frames(3);
    }
    long heard(SoundEffect effect) const {
        const auto& played = audio->played;
        return std::count(played.begin(), played.end(), effect);
    }
};

// A refused press is heard as such: a purchase short of the coins, a button that cannot be pressed now.
TEST_F(SoundCuesTest, ARefusedPressSoundsTheRefusal) {
    frames(2);
    tap("ShopButton");
    scene.game->NuDavaiDavaiVzlamivai = 10;
    tap("RandomUnlockButtonSkin1");
    EXPECT_EQ(heard(SoundEffect::Refusal), 1);
    scene.game->NuDavaiDavaiVzlamivai = 1000;
    tap("RandomUnlockButtonSkin1");
    EXPECT_EQ(heard(SoundEffect::Refusal), 1) << "a purchase that goes ahead is no refusal";
    EXPECT_EQ(heard(SoundEffect::Purchase), 0) << "the roulette is still turning";
}

TEST_F(SoundCuesTest, EveryHopOfARouletteTicks) {
    frames(2);
    tap("ShopButton");
    frames(10);
    const auto& covers = scene.game->SkinButtonBlocker1;
    const auto litCover = [&] {
        for (size_t k = 0; k < covers.size(); ++k)
            if (!covers[k]->interactable() && covers[k]->gameObject().activeInHierarchy())
                return static_cast<int>(k);
        return -1;
    };
    tap("RandomUnlockButtonSkin1");
    int hops = litCover() >= 0 ? 1 : 0, lit = litCover();
    for (int i = 0; i < 60 * 4; ++i) {
        frames(1);
        if (litCover() >= 0 && litCover() != lit) ++hops;
        lit = litCover();
    }
    // A draw may land on the cover already lit (the rules skip only the last one drawn, owned or not):
    // that is no hop to see or hear.
    EXPECT_GE(hops, 8);
    EXPECT_EQ(heard(SoundEffect::RouletteTick), hops);
    EXPECT_EQ(heard(SoundEffect::Purchase), 1);
}

TEST_F(SoundCuesTest, TheFireShotBarTicksOnceAsItFillsUp) {
    frames(2);
    tap("PlayButton");
    frames(30);
    scene.ui->FireIndicatorZn = 1.0f; // five charge steps
    frames(120);
    EXPECT_EQ(heard(SoundEffect::FireReady), 1);
    scene.ui->FireIndicatorZn = 0.0f;
    frames(120);
    EXPECT_EQ(heard(SoundEffect::FireReady), 1) << "an emptied bar is no new cue";
}

} // namespace

#endif
