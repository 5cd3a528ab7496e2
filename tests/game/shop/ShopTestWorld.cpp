/*
 * Builds by hand a small world around a real GameController, so that shop rules can be tested
 * without loading the scene. The constructor sets up the store and the materials first, then
 * creates objects and hangs them on the controller's pointers and lists, with button listeners
 * that call back into the controller. Tests then arrange ownership and state themselves, press
 * buttons through the same checks a player would meet, and step the clock in fixed frames. The
 * controller holds plain pointers into this object's materials and the world's components, so both
 * must outlive its use.
 */
#include "tests/game/shop/ShopTestWorld.h"

#include <algorithm>
#include <functional>

#include "game/core/Names.h"
#include "platform/animation/Animator.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace shop_test {

namespace {

// Makes an animator with one looping state and no transitions. Flags and speeds set by the game
// therefore change nothing but the parameters themselves, which a test can read back.
std::shared_ptr<platform::AnimatorDefinition> flagsOnly(const std::vector<std::string_view>& bools,
                                                        const std::vector<std::string_view>& floats) {
    auto definition = std::make_shared<platform::AnimatorDefinition>();
    platform::AnimationState idle;
    idle.name = "Idle";
    idle.clip.looping = true;
    definition->states.push_back(idle);
    for (const std::string_view name : bools)
        definition->boolParameters.emplace_back(name);
    for (const std::string_view name : floats)
        definition->floatParameters.emplace_back(name);
    return definition;
}

} // namespace

ShopTestWorld::ShopTestWorld() {
    // The world takes ownership of the store, so the plain pointer has to be taken before the move
    // empties owned. It stays usable as long as the world keeps that store.
    auto owned = std::make_unique<SnapshotStore>();
    store = owned.get();
    world.setStore(std::move(owned));
    world.services().log->toStandardError = false;

    // Every entry gets its own name, and its shade grows with the index, so a failed comparison
    // shows which one was applied. For i = 4 the body is red 0.4, the first wear material green
    // 0.4 and the second blue 0.4.
    for (int i = 0; i < 9; ++i) {
        const auto k = static_cast<size_t>(i);
        const float shade = 0.1f * static_cast<float>(i);
        bodyMaterials[k] = {"body" + std::to_string(i), {shade, 0.0f, 0.0f, 1.0f}, ""};
        wearMaterials1[k] = {"wear1-" + std::to_string(i), {0.0f, shade, 0.0f, 1.0f}, ""};
        wearMaterials2[k] = {"wear2-" + std::to_string(i), {0.0f, 0.0f, shade, 1.0f}, ""};
        playerPanels[k] = {"player-panel" + std::to_string(i), {}};
        enemyPanels[k] = {"enemy-panel" + std::to_string(i), {}};
    }
    for (size_t k = 0; k < unblockPictures.size(); ++k)
        unblockPictures[k] = {"unblock" + std::to_string(k), {}};
    // The menu has flags and no float parameters; the previews below need three warm-up flags and
    // Speed.
    menuDefinition = flagsOnly({menuflags::All.begin(), menuflags::All.end()}, {});
    previewDefinition =
        flagsOnly({animparams::Razminka1, animparams::Razminka2, animparams::Razminka3}, {animparams::Speed});

    platform::GameObject& canvas = world.createObject("Canvas");
    // Objects go under the canvas unless a parent is given. The meshes and controllers further
    // down call createObject directly and so stay outside it.
    auto make = [&](const std::string& name,
                    platform::GameObject* parent = nullptr) -> platform::GameObject& {
        return world.createObject(name, parent ? parent : &canvas);
    };
    auto text = [&](const std::string& name, const std::string& content = {}) {
        return &world.addComponent<platform::Text>(make(name), content);
    };
    auto image = [&](const std::string& name, platform::Color color = {}) {
        return &world.addComponent<platform::Image>(make(name), nullptr, color);
    };
    // Without an operation the button gets no listener, so it can be shown, hidden and checked,
    // but a click on it starts nothing here. A false visible deactivates the object, which
    // canPress treats as not pressable.
    auto button = [&](const std::string& name, std::function<void()> operation = {}, bool visible = true) {
        platform::GameObject& o = make(name);
        o.setActive(visible);
        auto& b = world.addComponent<platform::Button>(o);
        if (operation) b.addListener(std::move(operation));
        return &b;
    };
    // Each mesh starts with the first wear material, bodies included, so a body that has been
    // painted can be told from one that has not by its material pointer.
    auto mesh = [&](const std::string& name, bool on) {
        auto& m = world.addComponent<platform::MeshDisplay>(
            world.createObject(name), platform::MeshShape::Box, platform::Vec3{1.0f}, &wearMaterials1[0]);
        m.setEnabled(on);
        return &m;
    };
    // Names carry the index, as in "PlayerSkinMesh[0]", and the list order matches it.
    auto meshes = [&](const std::string& name, int count, bool on) {
        std::vector<platform::MeshDisplay*> list;
        for (int k = 0; k < count; ++k)
            list.push_back(mesh(name + "[" + std::to_string(k) + "]", on));
        return list;
    };

    // The controller comes first because everything after it is stored in its members, and the
    // button listeners reach it through gc when they run.
    gc = &world.addComponent<GameController>(world.createObject("GameController"));
    gate = &world.addComponent<Example>(world.createObject("VibrSc"));
    gc->VibrSc = gate;
    platform::GameObject& rig = world.createObject("MainCameraRig");
    cam = &world.addComponent<CamController>(rig);
    cam->CamPlayerPos = &world.createObject("CamPlayerPos").transform();
    cam->Centr = &world.createObject("Centr").transform();
    cam->CentrTarget = &world.createObject("CentrTarget").transform();
    gc->CMSC = cam;
    cam->setEnabled(false); // only its placement nodes matter here, not its glide

    // One index means one colour across all these boxes, so they must be filled in step: entry k
    // of the materials, panels and score colours belongs to the same choice k.
    for (int i = 0; i < 9; ++i) {
        const auto k = static_cast<size_t>(i);
        gc->MaterialBox.push_back(&bodyMaterials[k]);
        gc->WearMaterialBox1.push_back(&wearMaterials1[k]);
        gc->WearMaterialBox2.push_back(&wearMaterials2[k]);
        gc->TeamPanelPlayerBox.push_back(&playerPanels[k]);
        gc->TeamPanelEnemyBox.push_back(&enemyPanels[k]);
        const float shade = 0.1f * static_cast<float>(i);
        gc->ScoreTextColorBox.push_back(
            image("ScoreTextColorBox[" + std::to_string(i) + "]", {shade, shade, 0, 1}));
    }
    for (const platform::Picture& picture : unblockPictures)
        gc->UnblockImageBox.push_back(&picture);

    gc->PlayerScoreText = text("PlayerScoreText");
    gc->EnemyScoreText = text("EnemyScoreText");
    gc->MoneyText = text("MoneyText", "0");
    gc->TeamPanelPlayer = image("TeamPanelPlayer");
    gc->TeamPanelEnemy = image("TeamPanelEnemy");
    // These two images serve as colour samples: the price texts take their red or white from them,
    // so the two must differ.
    gc->ColorRed = image("ColorRed", {1, 0, 0, 1});
    gc->ColorWhite = image("ColorWhite", {1, 1, 1, 1});
    // Starts hidden because canPress refuses all buttons while it is active.
    gc->MainRandomazerBlocker = &make("MainRandomazerBlocker");
    gc->MainRandomazerBlocker->setActive(false);
    gc->MainMenuAnim =
        &world.addComponent<platform::Animator>(world.createObject("MainMenuAnim"), menuDefinition);

    // Bodies start visible, unlike the garments below, which start off.
    gc->PlayerSkinMesh = meshes("PlayerSkinMesh", kCharacters, true);
    for (int e = 0; e < kCharacters; ++e) {
        platform::GameObject& body = world.createObject("Enemy" + std::to_string(e));
        auto& enemy = world.addComponent<EnemyController>(body);
        enemy.setEnabled(false); // a body to paint, not a player
        enemy.MeshRendererEnemy = mesh("MeshRendererEnemy" + std::to_string(e), true);
        gc->EnemySCbox.push_back(&enemy);
    }
    using MeshList = std::vector<platform::MeshDisplay*> GameController::*;
    // Each garment layer has three lists, in a fixed order: the court players, the preview with
    // the BB suffix, and the opponents. The loop below relies on that order when it names the
    // meshes.
    const std::vector<std::pair<std::string, std::array<MeshList, 3>>> garmentLists = {
        {"PlayerShorsts1",
         {&GameController::PlayerShorsts1, &GameController::PlayerShorsts1BB,
          &GameController::EnemyShorsts1}},
        {"PlayerShorsts2",
         {&GameController::PlayerShorsts2, &GameController::PlayerShorsts2BB,
          &GameController::EnemyShorsts2}},
        {"PlayerShirts1",
         {&GameController::PlayerShirts1, &GameController::PlayerShirts1BB, &GameController::EnemyShirts1}},
        {"PlayerShirts2",
         {&GameController::PlayerShirts2, &GameController::PlayerShirts2BB, &GameController::EnemyShirts2}},
        {"PlayerShoes1",
         {&GameController::PlayerShoes1, &GameController::PlayerShoes1BB, &GameController::EnemyShoes1}},
        {"PlayerShoes2",
         {&GameController::PlayerShoes2, &GameController::PlayerShoes2BB, &GameController::EnemyShoes2}},
        {"PlayerHat1s",
         {&GameController::PlayerHat1s, &GameController::PlayerHat1sBB, &GameController::EnemyHat1s}},
        {"PlayerGloves1",
         {&GameController::PlayerGloves1, &GameController::PlayerGloves1BB, &GameController::EnemyGloves1}},
    };
    // The scene starts every garment off; the loader and the rules switch them on.
    for (const auto& [name, lists] : garmentLists) {
        gc->*lists[0] = meshes(name, kCharacters, false);
        gc->*lists[1] = meshes(name + "BB", kCharacters, false);
        // Dropping the six letters of "Player" leaves the garment's part of the name, so
        // "PlayerShorsts1" gives "EnemyShorsts1".
        gc->*lists[2] = meshes("Enemy" + name.substr(6), kCharacters, false);
    }

    // Per category: item buttons (hidden until owned), lock covers (shown until owned), the random-unlock
    // button and the advertising buttons, the price text.
    using Buttons = std::vector<platform::Button*> GameController::*;
    using ButtonRef = platform::Button* GameController::*;
    using TextRef = platform::Text* GameController::*;
    // Holds member pointers rather than values, so one loop can wire six categories whose
    // controller members all have different names. The change method takes the item's index; the
    // purchase method takes nothing, as the item is not chosen by the caller.
    struct Row {
        Buttons items;
        Buttons covers;
        ButtonRef randomUnlock, ads, twin;
        TextRef price;
        void (GameController::*change)(int);
        void (GameController::*purchase)();
    };
    // The order matters: row c becomes number c + 1 in the object names, and row 0 is treated as
    // the skins, the one category open from the start.
    const std::array<Row, 6> rows = {{
        {&GameController::SkinButtonBox1, &GameController::SkinButtonBlocker1,
         &GameController::RandomUnlockButtonSkin1, &GameController::ShopAdsSkinButtonz1,
         &GameController::ShopAdsSkinButtonZeroz1, &GameController::SkinUnlocktText,
         &GameController::SkinChangeVoid, &GameController::SkinUnlocker},
        {&GameController::SkinButtonBox2, &GameController::SkinButtonBlocker2,
         &GameController::RandomUnlockButtonSkin2, &GameController::ShopAdsSkinButtonz2,
         &GameController::ShopAdsSkinButtonZeroz2, &GameController::ShortsUnlocktText,
         &GameController::ShortshangeVoid, &GameController::ShortsUnlocker},
        {&GameController::SkinButtonBox3, &GameController::SkinButtonBlocker3,
         &GameController::RandomUnlockButtonSkin3, &GameController::ShopAdsSkinButtonz3,
         &GameController::ShopAdsSkinButtonZeroz3, &GameController::ShirtsUnlocktText,
         &GameController::ShirtshangeVoid, &GameController::ShirtsUnlocker},
        {&GameController::SkinButtonBox4, &GameController::SkinButtonBlocker4,
         &GameController::RandomUnlockButtonSkin4, &GameController::ShopAdsSkinButtonz4,
         &GameController::ShopAdsSkinButtonZeroz4, &GameController::ShooseUnlocktText,
         &GameController::ShooseChangeVoid, &GameController::ShooseUnlocker},
        {&GameController::SkinButtonBox5, &GameController::SkinButtonBlocker5,
         &GameController::RandomUnlockButtonSkin5, &GameController::ShopAdsSkinButtonz5,
         &GameController::ShopAdsSkinButtonZeroz5, &GameController::HatUnlocktText,
         &GameController::HatChangeVoid, &GameController::HatsUnlocker},
        {&GameController::SkinButtonBox6, &GameController::SkinButtonBlocker6,
         &GameController::RandomUnlockButtonSkin6, &GameController::ShopAdsSkinButtonz6,
         &GameController::ShopAdsSkinButtonZeroz6, &GameController::GlovesUnlocktText,
         &GameController::GlovesChangeVoid, &GameController::GlovesUnlocker},
    }};
    for (size_t c = 0; c < rows.size(); ++c) {
        const Row& row = rows[c];
        const std::string n = std::to_string(c + 1);
        // Items and covers are added in pairs, so index k means the same item in both lists. With
        // c = 1 and k = 3 the item is "SkinButtonBox2[3]" and a click calls ShortshangeVoid(3).
        for (int k = 0; k < 9; ++k) {
            // The listeners below capture row by value. They run long after this constructor has
            // returned, when the local table no longer exists, so a reference would dangle.
            const std::string at = "[" + std::to_string(k) + "]";
            (gc->*row.items)
                .push_back(button(
                    "SkinButtonBox" + n + at, [this, row, k] { (gc->*row.change)(k); }, false));
            (gc->*row.covers).push_back(button("SkinButtonBlocker" + n + at));
        }
        // Garment categories start closed: their purchase buttons appear when the meter opens them.
        const bool open = c == 0;
        gc->*row.randomUnlock = button(
            "RandomUnlockButtonSkin" + n, [this, row] { (gc->*row.purchase)(); }, open);
        // The advertising buttons have no listener; only whether they are shown can be tested. The
        // twin starts hidden in all six categories, even in the open one.
        gc->*row.ads = button("ShopAdsSkinButtonz" + n, {}, open);
        gc->*row.twin = button("ShopAdsSkinButtonZeroz" + n, {}, false);
        // The text object is called "Price1" and so on, not by its member's name, which matters
        // when looking it up. All categories start at the first price.
        gc->*row.price = text(std::string("Price") + n, "150$");
    }
    // Five entries, one for each garment and none for the skins, so entry g belongs to row g + 1
    // of the table above.
    for (int g = 0; g < 5; ++g)
        gc->RectButtonsUnlockBox.push_back(
            &world.addComponent<platform::Widget>(make("RectButtonsUnlockBox[" + std::to_string(g) + "]")));

    gc->UnlockSlider = &world.addComponent<platform::Slider>(make("UnlockSlider"));
    gc->SliderValueText = text("SliderValueText");
    // Same order as the garment rows: index 0 is the shorts, which are row 1 because the skins
    // take row 0.
    gc->UnlockerGroup = {"Shorts", "Shirt", "Shoes", "Hat", "Gloves"};

    // Showroom and shop screen.
    gc->StatsPlayersOn = &world.createObject("StatsPlayersOn");
    // Must exist before the previews are created below, since it is their parent. While it is
    // inactive, they are inactive in the hierarchy too.
    gc->StatsPlayersOn->setActive(false);
    gc->StatsPlayersOff = meshes("StatsPlayersOff", kCharacters, true);
    gc->BallMesh = mesh("BallMesh", true);
    for (int k = 0; k < 3; ++k)
        gc->CloudPS.push_back(
            &world.addComponent<platform::ParticleEffect>(world.createObject("Cloud" + std::to_string(k))));
    // The previews are five separate members instead of a list, so their addresses are gathered
    // here to let one loop fill them in.
    platform::Animator** previews[] = {&gc->BBanim1, &gc->BBanim2, &gc->BBanim3, &gc->BBanim4, &gc->BBanim5};
    for (size_t k = 0; k < 5; ++k)
        *previews[k] = &world.addComponent<platform::Animator>(
            world.createObject("BBanim" + std::to_string(k + 1), gc->StatsPlayersOn), previewDefinition);
    // Panel 0 and its marker start shown and the rest hidden, which is the state a selected first
    // tab leaves behind.
    for (int k = 0; k < 6; ++k) {
        const std::string at = "[" + std::to_string(k) + "]";
        platform::GameObject& panel = make("ShopCategoryPanelBox" + at);
        panel.setActive(k == 0);
        gc->ShopCategoryPanelBox.push_back(&panel);
        platform::GameObject& marker = make("Kostili" + at);
        marker.setActive(k == 0);
        gc->Kostili.push_back(&marker);
    }
    for (int k = 0; k < 7; ++k) {
        gc->ShopCategoryButtonBox.push_back(button("ShopCategoryButtonBox[" + std::to_string(k) + "]",
                                                   [this, k] { gc->ShopCategoryChangeVoid(k); }));
    }
    // Completes that starting state: the selected tab cannot be pressed, as its panel is already
    // open.
    gc->ShopCategoryButtonBox[0]->setInteractable(false);

    // No start-up calls: the loader would need the whole scene; each test arranges what it loaded.
    allPulses().clear();
}

// A button counts as pressable when it and all its parents are active, it is interactable and the
// roulette overlay is down. The overlay blocks every button, whatever its own state. The pointer
// must not be null.
bool ShopTestWorld::canPress(const platform::Button* button) const {
    return button->gameObject().activeInHierarchy() && button->interactable() &&
           !gc->MainRandomazerBlocker->activeInHierarchy();
}

// A refused press records a failure and returns before the click, so the controller is not called.
// ASSERT leaves just this function; the calling test carries on.
void ShopTestWorld::pressButton(platform::Button* button) {
    ASSERT_TRUE(canPress(button)) << button->gameObject().name() << " cannot be pressed";
    button->click();
}

void ShopTestWorld::pressButton(const std::string& objectName) { pressButton(object(objectName)); }

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. An unknown name is
// recorded as a failure and gives null.
platform::Button* ShopTestWorld::object(const std::string& name) const {
    platform::GameObject* found = world.find(name);
    EXPECT_NE(found, nullptr) << name;
    return found ? found->getComponent<platform::Button>() : nullptr;
}

// Fixed steps of a sixtieth of a second make each run repeat exactly; zero frames leaves the world
// untouched.
void ShopTestWorld::advanceFrames(int frames) {
    for (int f = 0; f < frames; ++f)
        world.frame(1.0f / 60.0f);
}

// The end is fixed once from the world's clock, and whole frames run until it is reached, so time
// may pass it by part of a frame. The small tolerance keeps a rounding error just short of the end
// from costing an extra frame. Zero seconds runs no frame.
void ShopTestWorld::advanceSeconds(double seconds) {
    const double end = world.time() + seconds;
    while (world.time() + 1e-9 < end)
        world.frame(1.0f / 60.0f);
}

// Counts what the haptics service has recorded so far and leaves the record as it is, so a second
// call includes the earlier pulses.
int ShopTestWorld::pulses(platform::HapticPulse kind) {
    const auto& all = world.services().haptics->pulses;
    return static_cast<int>(std::count(all.begin(), all.end(), kind));
}

// Puts item k into the state an owned item has: flag set, item button shown, lock cover hidden.
// The three lists must belong to the same category and k must be a valid index in each, as it is
// not checked. Neither the store nor the price is touched, so a test that depends on them sets
// them itself.
void ShopTestWorld::own(std::vector<int>& flags, std::vector<platform::Button*>& items,
                        std::vector<platform::Button*>& covers, int k) {
    const auto i = static_cast<size_t>(k);
    flags[i] = 1;
    items[i]->gameObject().setActive(true);
    covers[i]->gameObject().setActive(false);
}

} // namespace shop_test
