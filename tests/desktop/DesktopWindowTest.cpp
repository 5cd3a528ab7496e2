// The desktop game in a real window: it opens and draws, a click lands on the button drawn under it, a drag
// aims, the keyboard edits the team name, the autoplay player plays in the window, and the executable writes
// a screenshot of the window.

#include "desktop/support/DesktopFixture.h"

#if defined(DODGEBALL_WITH_DESKTOP)

#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "app/support/RunBinary.h"
#include "app/support/SaveFile.h"
#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"
#include "game/match/BallController.h"
#include "game/match/ThrowController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace {

using desktoptest::DesktopTest;
using platform::Vec2;

// Packs the three bytes of a pixel into one integer, so the set counts exact colours: 255, 128, 0
// becomes 0xFF8000. Shades one step apart count as two.
size_t distinctColours(const std::vector<uint8_t>& rgb) {
    std::unordered_set<uint32_t> seen;
    // The bound i + 2 keeps the last read inside the buffer; an empty picture gives 0 colours.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        seen.insert(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    return seen.size();
}

struct Rgb {
    int r, g, b;
};
// Reads the picture at a window point, which works because both have the same size and the first
// row is the top one. Fractions are cut off: with width 540, the point (10.7, 2) reads from byte
// (2 * 540 + 10) * 3 = 3270. There is no bounds check, so the point must lie inside the picture.
Rgb pixelAt(const std::vector<uint8_t>& rgb, int width, Vec2 at) {
    const size_t i = (static_cast<size_t>(at.y) * static_cast<size_t>(width) + static_cast<size_t>(at.x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

const std::string& menuState(desktop::DesktopGame& game) {
    return game.scene().game->MainMenuAnim->currentState();
}

// True only if the object exists and it and all its parents are active. An unknown name gives
// false, the same as a hidden object.
bool shown(desktop::DesktopGame& game, const char* name) {
    const platform::GameObject* object = game.world().find(name);
    return object && object->activeInHierarchy();
}

TEST_F(DesktopTest, OpensAPortraitWindowAndDrawsTheMenuInManyColours) {
    startGame();
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = picture("menu", width, height);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    // Three bytes a pixel with no padding between rows; pixelAt's index arithmetic depends on
    // this.
    ASSERT_EQ(rgb.size(), static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // A court, characters, panels and lettering: far more than a cleared screen or a flat debug view.
    EXPECT_GT(distinctColours(rgb), 500u);
}

TEST_F(DesktopTest, AClickOnADrawnButtonRunsItsOperation) {
    startGame();
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = picture("menu", width, height);
    // The play button is drawn where the canvas takes its presses: green there.
    const Rgb under = pixelAt(rgb, width, windowPointOf("PlayButton") + Vec2{0, 30});
    // The margin of 40 over both other channels tells green from white or grey, where the three
    // are about equal.
    EXPECT_GT(under.g, under.r + 40);
    EXPECT_GT(under.g, under.b + 40);

    click(windowPointOf("ShopButton"));
    EXPECT_TRUE(playUntil([&] { return menuState(*game) == "Shop"; }, 2.0)) << menuState(*game);
    play(40, true);
    // The returned pixels are not used here; the call matters for the file it writes when
    // DODGEBALL_SCREENSHOTS is set.
    picture("shop", width, height);
    click(windowPointOf("ShopCloseButton"));
    // The state's name alone is not enough: the next step clicks StatsButton, so that button has
    // to be active again as well.
    EXPECT_TRUE(playUntil([&] { return menuState(*game) == "Menu" && shown(*game, "StatsButton"); }, 2.0))
        << menuState(*game);

    click(windowPointOf("StatsButton"));
    EXPECT_TRUE(playUntil([&] { return menuState(*game) == "Stats"; }, 2.0)) << menuState(*game);
    play(40, true);
    picture("stats", width, height);
}

TEST_F(DesktopTest, TheConsentNoticeTakesClicksAndAPressBesideAButtonDoesNothing) {
    startGame(false);
    int width = 0, height = 0;
    picture("consent", width, height);
    const Vec2 ok = windowPointOf("AgreementButtonOk");
    // OK does nothing before the tick; a click well beside the tick box misses it.
    click(ok);
    click(windowPointOf("AgreementButtonYes") + Vec2{0, 120});
    // The store is asked rather than the screen, because consent counts as given only once 1 is
    // written under this key.
    EXPECT_EQ(store->getInt(stored::AgreementInt.key), 0);
    click(windowPointOf("AgreementButtonYes"));
    click(ok);
    EXPECT_TRUE(playUntil([&] { return store->getInt(stored::AgreementInt.key) == 1; }, 2.0));
}

TEST_F(DesktopTest, ADragInTheWindowMovesTheAimAndTheReleaseThrows) {
    startGame();
    click(windowPointOf("PlayButton"));
    ThrowController& aiming = *game->scene().throwers[0];
    // The press has to wait until the thrower is enabled and unblocked. If that does not happen
    // within 5 seconds of game time, the assertion ends the test before the drag.
    ASSERT_TRUE(playUntil([&] { return aiming.enabled() && !aiming.BlockedBool; }, 5.0));
    int w = 0, h = 0;
    SDL_GetWindowSize(window->handle(), &w, &h);
    // A little below the middle of the window: (270, 528) in one of 540 x 960.
    const Vec2 start{w * 0.5f, h * 0.55f};
    pushMouse(SDL_MOUSEBUTTONDOWN, start);
    play(3, true);
    ASSERT_TRUE(aiming.TargetBool);
    const platform::Vec3 before = aiming.TargetTransform->position();
    // The pointer moves 20 pixels a frame, up to 120, so the aim gets a drag spread over six
    // frames and not one jump. The button is later released at that same last point, so the
    // release adds no movement of its own.
    for (int i = 1; i <= 6; ++i) {
        pushMouse(SDL_MOUSEMOTION, start + Vec2{20.0f * i, 0});
        play(1, true);
    }
    const platform::Vec3 after = aiming.TargetTransform->position();
    // Measured in world units, not pixels: the drag of 120 pixels has to carry the target more
    // than half a unit.
    EXPECT_GT(glm::distance(before, after), 0.5f);
    picture("aiming", w, h);
    pushMouse(SDL_MOUSEBUTTONUP, start + Vec2{120, 0});
    const platform::GameObject& ball = game->scene().ball->gameObject();
    // A ball without a parent transform has left the hand, so this waits for the actual release
    // and not just for the throw's animation to begin.
    EXPECT_TRUE(playUntil([&] { return ball.transform().parent() == nullptr; }, 3.0));
    play(12, true);
    picture("throw", w, h);
}

TEST_F(DesktopTest, ADragAcrossTheShopsMeterDoesNotMoveIt) {
    startGame();
    click(windowPointOf("ShopButton"));
    ASSERT_TRUE(playUntil([&] { return menuState(*game) == "Shop"; }, 2.0)) << menuState(*game);
    play(10, true);
    click(windowPointOf("ShopCategoryButtonBox[1]"));
    play(10, true);
    const platform::Slider& meter = *game->scene().game->UnlockSliderShop[0];
    ASSERT_TRUE(meter.gameObject().activeInHierarchy());
    int w = 0, h = 0;
    picture("shop-shorts", w, h);
    const float before = meter.value();
    const Vec2 centre = windowPointOf("UnlockSliderShop[0]");
    pushMouse(SDL_MOUSEBUTTONDOWN, centre - Vec2{150, 0});
    play(2, true);
    for (int i = 1; i <= 6; ++i) {
        // Runs from 100 left of the centre (i = 1) to 150 right of it (i = 6), across the meter's
        // middle, where a slider that took drags would follow.
        pushMouse(SDL_MOUSEMOTION, centre + Vec2{50.0f * i - 150.0f, 0});
        play(1, true);
    }
    pushMouse(SDL_MOUSEBUTTONUP, centre + Vec2{150, 0});
    play(2, true);
    // Compared exactly, since the meter must not move at all; the caption is checked too, because
    // it is a separate text object.
    EXPECT_EQ(meter.value(), before);
    EXPECT_EQ(game->scene().game->SliderValueTextShop[0]->text(), "0 %");
}

TEST_F(DesktopTest, AShopTileShowsItsGarment) {
    // The store is filled before the game starts, as by an earlier run. The entry for box 3 goes
    // with the tile of index 3 examined below.
    startGame(true, false, {{"UnlockerCategoryGroup0", 1}, {"ShortsUnlockBox0", 1}, {"ShortsUnlockBox3", 1}});
    click(windowPointOf("ShopButton"));
    ASSERT_TRUE(playUntil([&] { return menuState(*game) == "Shop"; }, 2.0)) << menuState(*game);
    play(10, true);
    click(windowPointOf("ShopCategoryButtonBox[1]"));
    play(10, true);
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = picture("shop-garments", w, h);
    // The tile's middle is a light inner panel with the garment drawn on it in the tile's colour.
    const Vec2 tile = windowPointOf("SkinButtonBox2[3]");
    // Two points of the same tile: one 30 pixels above its centre, on the bare panel, and one just
    // beside the centre, on the garment. Moving or resizing the tile's drawing means choosing
    // these offsets again.
    const Rgb panel = pixelAt(rgb, w, tile + Vec2{0, -30});
    const Rgb garment = pixelAt(rgb, w, tile + Vec2{-12, 8});
    // The sum of the channels goes up to 765, so more than 600 means an average above 200 in each.
    EXPECT_GT(panel.r + panel.g + panel.b, 3 * 200) << panel.r << "," << panel.g << "," << panel.b;
    // The absolute difference lets the garment be darker or lighter than the panel; 60 is an
    // average of 20 a channel.
    EXPECT_GT(std::abs((panel.r + panel.g + panel.b) - (garment.r + garment.g + garment.b)), 60)
        << garment.r << "," << garment.g << "," << garment.b;
}

TEST_F(DesktopTest, ThePauseButtonAndEscapePauseTheMatchAndTheClockStandsStill) {
    startGame();
    int w = 0, h = 0;
    picture("menu-no-pause-button", w, h);
    EXPECT_FALSE(shown(*game, "PauseButton"));
    click(windowPointOf("PlayButton"));
    ASSERT_TRUE(playUntil([&] { return game->pause().matchInPlay(); }, 3.0));
    play(2, true);
    ASSERT_TRUE(shown(*game, "PauseButton"));
    ThrowController& aiming = *game->scene().throwers[0];
    click(windowPointOf("PauseButton"));
    EXPECT_TRUE(game->pause().paused());
    EXPECT_FALSE(aiming.TargetBool) << "the press on the pause button started no aim";
    // Read only once the pause holds, so that the frames played before it do not count.
    const double time = game->world().time();
    play(30, true);
    picture("pause", w, h);
    // Exact equality is meant: a paused world gets no time, so even one tiny step in the thirty
    // frames would fail here.
    EXPECT_EQ(game->world().time(), time);
    EXPECT_TRUE(shown(*game, "PausePanel"));
    pushKey(SDLK_ESCAPE);
    play(3, true);
    EXPECT_FALSE(game->pause().paused());
    EXPECT_GT(game->world().time(), time);
    // P pauses from play just as the button does, and the test ends with the match paused.
    pushKey(SDLK_p);
    play(1, true);
    EXPECT_TRUE(game->pause().paused());
}

// Brightness summed over a small square around a point: the cover's face, not one pixel of its edge.
int brightnessAround(const std::vector<uint8_t>& rgb, int width, Vec2 at) {
    int sum = 0;
    // Steps of 3 from -6 to 6 give five positions each way, 25 samples in all. The point must be
    // at least 6 pixels inside the picture, as pixelAt does not check.
    for (int dy = -6; dy <= 6; dy += 3)
        for (int dx = -6; dx <= 6; dx += 3) {
            const Rgb p = pixelAt(rgb, width, at + Vec2{static_cast<float>(dx), static_cast<float>(dy)});
            sum += p.r + p.g + p.b;
        }
    // The mean over the samples, so the result runs from 0 for black to 765 for white, whatever
    // the size of the square.
    return sum / 25;
}

TEST_F(DesktopTest, TheRoulettesLitCoverStandsOutFromTheOthers) {
    startGame(true, false, {{"NuDavaiDavaiVzlamivai", 1000}});
    click(windowPointOf("ShopButton"));
    ASSERT_TRUE(playUntil([&] { return menuState(*game) == "Shop"; }, 2.0)) << menuState(*game);
    play(10, true);
    click(windowPointOf("RandomUnlockButtonSkin1"));
    // Only a few frames, so that the picture is taken while the roulette still runs and one cover
    // is lit.
    play(3, true);
    const auto& covers = game->scene().game->SkinButtonBlocker1;
    int lit = -1, other = -1;
    // The lit cover is the one that is not interactable. Later matches overwrite earlier ones, so
    // with covers 1 to 4 and the second lit, lit ends as 2 and other as 4. An index left at -1
    // means none of that kind was found, and the assertions stop the test before it is used to
    // index.
    for (size_t k = 1; k < covers.size(); ++k)
        (covers[k]->interactable() ? other : lit) = static_cast<int>(k);
    ASSERT_GE(lit, 0) << "a roulette is running";
    ASSERT_GE(other, 0);
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = picture("roulette", w, h);
    const auto covered = [&](int k) {
        // Window points are the picture's pixels here: the window is not scaled.
        return brightnessAround(rgb, w, windowPointOf(covers[static_cast<size_t>(k)]->gameObject().name()));
    };
    EXPECT_GT(covered(lit), covered(other) + 150) << "lit " << covered(lit) << ", other " << covered(other);
    // The blocker stays up while the roulette runs; once it is gone, the result can be pictured.
    ASSERT_TRUE(playUntil([&] { return !shown(*game, "MainRandomazerBlocker"); }, 5.0));
    play(20, true);
    picture("granted", w, h);
}

TEST_F(DesktopTest, CtrlASelectsTheNameAndTypingPastTheLimitIsRefusedVisibly) {
    startGame();
    platform::InputField& name = *game->scene().game->IFtext;
    click(windowPointOf("IFtext"));
    pushKey(SDLK_a, KMOD_LCTRL);
    play(1, true);
    EXPECT_TRUE(name.allSelected());
    pushText("ACES");
    play(1, true);
    EXPECT_EQ(name.text(), "ACES") << "typing replaces the selected name";
    EXPECT_FALSE(name.allSelected());
    // Typing dropped the selection, so without this second Ctrl+A the backspace would take only
    // the last letter of ACES.
    pushKey(SDLK_a, KMOD_LCTRL);
    pushKey(SDLK_BACKSPACE);
    play(1, true);
    EXPECT_EQ(name.text(), "") << "an erase empties a selected name";

    // Exactly twelve units fill the field without a refusal; the single digit after them is the
    // first that does not fit.
    pushText("123456789012");
    play(1, true);
    EXPECT_EQ(name.refusedTyping(), 0);
    pushText("3");
    play(1, true);
    EXPECT_EQ(name.text(), "123456789012");
    EXPECT_EQ(name.refusedTyping(), 1) << "the thirteenth unit is refused, and the field shows it";
}

// The press that focuses the name selects it whole, as on a phone: what is typed replaces "MY TEAM" instead
// of being added to it. While editing, the field shows how full it is.
TEST_F(DesktopTest, FocusingTheNameSelectsItAndTypingReplacesIt) {
    startGame();
    platform::InputField& name = *game->scene().game->IFtext;
    click(windowPointOf("IFtext"));
    EXPECT_TRUE(name.allSelected());
    pushText("Thund");
    play(1, true);
    EXPECT_EQ(name.text(), "Thund");
    // The first piece replaced the selection and ended it, so this one is appended: 5 + 7 units
    // make exactly the limit of twelve.
    pushText("erbolts");
    play(1, true);
    EXPECT_EQ(name.text(), "Thunderbolts");
    pushKey(SDLK_RETURN);
    play(1);
    EXPECT_EQ(game->scene().game->TeamPlayerName, "Thunderbolts");
}

// A composing keyboard's word shows in the field as it is typed, before it is committed; the commit puts it
// into the name, and nothing of it stays shown beside.
TEST_F(DesktopTest, AComposedWordIsDrawnAsItIsTyped) {
    startGame();
    platform::InputField& name = *game->scene().game->IFtext;
    click(windowPointOf("IFtext"));
    // The press selected the whole name. End drops the selection, so that the committed word is
    // added, giving MY TEAMWWW, and does not replace the name.
    pushKey(SDLK_END);
    play(40, true);
    int w = 0, h = 0;
    const std::vector<uint8_t> before = picture("name-before-composing", w, h);
    pushComposition("WWW");
    play(1, true);
    EXPECT_EQ(name.composition(), "WWW");
    EXPECT_EQ(name.text(), "MY TEAM") << "a composition is not yet part of the name";
    const std::vector<uint8_t> composing = picture("name-composing", w, h);
    // The word is drawn: the field's pixels change well beyond the caret's blinking.
    const platform::Rect field = platform::canvasRectOf(*game->world().find("IFtext"));
    // Takes the field's corners from canvas units to pixels of the pictures just read, so that
    // only changes inside the field are counted.
    const platform::Vec2 low = game->scene().canvas->canvasToScreen(field.min, {float(w), float(h)});
    const platform::Vec2 high = game->scene().canvas->canvasToScreen(field.max, {float(w), float(h)});
    int changed = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
            // Only the red byte is compared, and a change has to exceed 60, so slight differences
            // in shade do not count.
            changed += std::abs(int(before[at]) - int(composing[at])) > 60 ? 1 : 0;
        }
    EXPECT_GT(changed, 600) << "the composed word does not show";
    pushText("WWW");
    play(1, true);
    EXPECT_EQ(name.text(), "MY TEAMWWW");
    EXPECT_EQ(name.composition(), "");
}

TEST_F(DesktopTest, TheKeyboardEditsTheTeamNameInWholeCharactersUntilEnterOrFocusLoss) {
    startGame();
    click(windowPointOf("IFtext"));
    pushKey(SDLK_BACKSPACE); // the press selected all of "MY TEAM"
    pushText("Команда Ё");
    play(1, true);
    EXPECT_EQ(game->scene().game->IFtext->text(), "Команда Ё");
    pushKey(SDLK_RETURN);
    // Return ends the edit, and only then are the controller's name and the stored one compared
    // with the text.
    play(1);
    EXPECT_EQ(game->scene().game->TeamPlayerName, "Команда Ё");
    EXPECT_EQ(store->getString(stored::TeamPlayerName.key), "Команда Ё");

    // Typing stops at twelve text units; leaving the window ends the edit as Enter does.
    click(windowPointOf("IFtext"));
    pushKey(SDLK_END); // keeps the selected name, to type after it
    // The name already holds nine units, so three of these nine digits fit and the rest are
    // dropped.
    pushText("123456789");
    // Pushed in the same frame as the digits: events are handled in order, so the text is in the
    // name before the edit ends.
    pushFocusLoss();
    play(1);
    EXPECT_EQ(game->scene().game->TeamPlayerName, "Команда Ё123");
    EXPECT_FALSE(game->scene().game->IFtext->isFocused());
    pushText("x"); // no field is being edited any more
    play(1);
    EXPECT_EQ(game->scene().game->IFtext->text(), "Команда Ё123");
}

TEST_F(DesktopTest, TheAutoplayPlayerPlaysAStageInTheWindow) {
    startGame(true, true);
    GameController& controller = *game->scene().game;
    // Fewer than five on either side means the first knock-out, whichever team suffered it. The
    // limit is in game time, not the tester's.
    ASSERT_TRUE(playUntil([&] { return controller.EnemyInt < 5 || controller.PlayerInt < 5; }, 120.0));
    play(30, true);
    int w = 0, h = 0;
    picture("knockout", w, h);
    // Noted before the match ends, to recognise the change of stage later.
    const int stagesBefore = controller.Lvl;
    ASSERT_TRUE(playUntil([&] { return controller.WINBool || controller.LoseBool; }, 600.0));
    play(90, true);
    picture("match-end", w, h);
    // Whatever the result, the game goes on from the result screens by presses alone.
    EXPECT_TRUE(playUntil([&] { return controller.Lvl != stagesBefore; }, 1800.0)) << menuState(*game);
    play(60, true);
    picture("after-stage", w, h);
}

// The first shown button whose caption reads `caption`.
std::string shownButtonCaptioned(desktop::DesktopGame& game, const std::string& caption) {
    // Looks for a text with exactly this caption whose direct parent is a button, and returns the
    // button's name, which windowPointOf can take. An empty string means there is none.
    for (const auto& object : game.world().objects()) {
        const auto* text = object->getComponent<platform::Text>();
        const platform::Transform* parent = object->transform().parent();
        if (text && text->text() == caption && parent &&
            parent->gameObject().getComponent<platform::Button>() && object->activeInHierarchy())
            return parent->gameObject().name();
    }
    return {};
}

TEST_F(DesktopTest, TheAdvertisementCountsDownOverEverythingThenRewards) {
    startGame();
    click(windowPointOf("ShopButton"));
    ASSERT_TRUE(
        playUntil([&] { return menuState(*game) == "Shop" && shown(*game, "ShopCloseButton"); }, 2.0));
    const std::string ad = shownButtonCaptioned(*game, "+100 $ (AD)");
    ASSERT_FALSE(ad.empty());
    click(windowPointOf(ad));
    const platform::Advertising& ads = *game->world().services().advertising;
    ASSERT_TRUE(ads.busy());
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = picture("advertisement", w, h);
    // The countdown covers the screen: the close button's place is dark now.
    const Rgb close = pixelAt(rgb, w, windowPointOf("ShopCloseButton"));
    // Out of 765, so on average below 50 a channel.
    EXPECT_LT(close.r + close.g + close.b, 150);
    // and takes the presses meant for what lies under it.
    click(windowPointOf("ShopCloseButton"));
    play(10);
    EXPECT_EQ(menuState(*game), "Shop");
    // Nothing is paid while the countdown still runs; the 100 arrives only after busy() has turned
    // false.
    EXPECT_EQ(game->scene().game->NuDavaiDavaiVzlamivai, 0);
    EXPECT_TRUE(playUntil([&] { return !ads.busy(); }, 4.0));
    EXPECT_EQ(game->scene().game->NuDavaiDavaiVzlamivai, 100);
    click(windowPointOf("ShopCloseButton"));
    EXPECT_TRUE(playUntil([&] { return menuState(*game) == "Menu"; }, 2.0)) << menuState(*game);
}

// The PNG's own header says how large the picture is.
bool pngSize(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream in(path, std::ios::binary);
    // The first 24 bytes of a PNG: the signature of 8, the length and type of the first chunk,
    // then width and height of 4 bytes each.
    unsigned char head[24] = {};
    // A missing file or one shorter than this fails the read, and width and height keep their
    // former values.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, head)) return false;
    // PNG stores numbers with the highest byte first: 0, 0, 2, 28 is 2 * 256 + 28 = 540. The casts
    // come before the shifts because a plain byte would be promoted to signed int, which a shift
    // by 24 can overflow.
    width = uint32_t(head[16]) << 24 | uint32_t(head[17]) << 16 | uint32_t(head[18]) << 8 | head[19];
    height = uint32_t(head[20]) << 24 | uint32_t(head[21]) << 16 | uint32_t(head[22]) << 8 | head[23];
    return true;
}

TEST_F(DesktopTest, TheScreenshotOptionWritesThePictureOfTheWindowAndQuits) {
    // Its destructor removes the picture and the save, so it has to outlive both runs.
    apptest::ScratchFolder folder;
    const std::string shot = folder.file("shot.png");
    const apptest::RunOptions options = apptest::windowRunOptions();
    // The game runs here as a separate process with a window of its own; the fixture's startGame
    // is not used.
    const apptest::Ran ran = apptest::runBinary(
        {"--screenshot", shot, "--frames", "5", "--seed", "2", "--save", folder.file("p.db")}, options);
    ASSERT_EQ(ran.exitCode, 0) << "signal " << ran.killedBy << ": " << ran.err;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(pngSize(shot, width, height));
    EXPECT_EQ(width, 540u);
    EXPECT_EQ(height, 960u);
    EXPECT_TRUE(std::filesystem::exists(folder.file("p.db")));

    // The folder named missing is never created, so the picture cannot be written there.
    const apptest::Ran unwritable = apptest::runBinary(
        {"--screenshot", folder.file("missing/shot.png"), "--frames", "1", "--save", folder.file("q.db")},
        options);
    // A run ended by a signal has exit code -1, which is not 0 either; the message on standard
    // error is what shows that the failure was reported.
    EXPECT_NE(unwritable.exitCode, 0);
    EXPECT_NE(unwritable.err.find("screenshot"), std::string::npos) << unwritable.err;
}

} // namespace

#endif
