// Every reference field of every component of the built scene is set, every array has the length the
// game indexes it with, and the references that must meet (one vibration gate, the ball's own mesh and
// volume in every character) do.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/core/GameController.h"
#include "game/core/UI_Script.h"
#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/match/DisableZoneController.h"
#include "game/match/EnemyController.h"
#include "game/match/OgranichenieScript.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "game/menus/AdManager.h"
#include "game/menus/Example.h"
#include "game/support/GameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"
#include "scene/ScreenSwitcher.h"

namespace {

// Collects the faults of one component: a reference left empty, an array of the wrong length or with an
// empty entry.
class Refs {
  public:
    // The owner's name begins each fault, so that a message reads like "Enemy2.Hand is empty" and
    // points to one component among several of its kind.
    explicit Refs(std::string owner) : owner_(std::move(owner)) {}
    // Takes an object pointer of whatever type, since only null matters. The fault is noted and
    // not raised, and the collector is returned, so checks can be chained and one run reports all
    // the empty fields of a component.
    Refs& ref(const char* field, const void* pointer) {
        if (!pointer) faults_.push_back(owner_ + "." + field + " is empty");
        return *this;
    }
    // For arrays whose length must match exactly: the least and the greatest length are the same.
    template <class T> Refs& list(const char* field, const std::vector<T>& entries, size_t length) {
        return listAtLeast(field, entries, length, length);
    }
    // For arrays that may be longer than the game needs; with no upper limit given, only a short
    // one is a fault. An array can raise several faults, one for its length and one for each empty
    // entry.
    template <class T>
    Refs& listAtLeast(const char* field, const std::vector<T>& entries, size_t least,
                      size_t most = SIZE_MAX) {
        // The words "or more" are added only when the two limits differ, so an exact length reads
        // "needs 5" and a lower limit "needs 41 or more".
        if (entries.size() < least || entries.size() > most)
            faults_.push_back(owner_ + "." + field + " has " + std::to_string(entries.size()) +
                              " entries, needs " + std::to_string(least) + (most == least ? "" : " or more"));
        // Decided when the template is compiled: entries that are not pointers, such as names,
        // numbers and colours, could not be tested for null, so of those only the number is
        // checked.
        if constexpr (std::is_pointer_v<T>)
            for (size_t i = 0; i < entries.size(); ++i)
                if (!entries[i])
                    faults_.push_back(owner_ + "." + field + "[" + std::to_string(i) + "] is empty");
        return *this;
    }
    // For names that the code compares or looks up, where an empty string is as useless as an
    // empty reference.
    Refs& text(const char* field, const std::string& value) {
        if (value.empty()) faults_.push_back(owner_ + "." + field + " is empty");
        return *this;
    }
    // Written as "not above 0" instead of "0 or below" so that a value that is not a number is
    // caught too: each comparison with it is false.
    Refs& positive(const char* field, float value) {
        if (!(value > 0.0f)) faults_.push_back(owner_ + "." + field + " is not above 0");
        return *this;
    }
    // A reference into the collector, valid only as long as the collector lives.
    const std::vector<std::string>& faults() const { return faults_; }

  private:
    std::string owner_;
    std::vector<std::string> faults_;
};

// Levels 1 to 40 index the tables directly, so with row 0 there are 41 entries.
constexpr size_t kLevels = 41;
// Characters on each side. Slot numbers 0 to 4 index the lists of both teams.
constexpr size_t kSlots = 5;
// Items in each garment category, and also the number of team colours in the data.
constexpr size_t kItems = 9;

// The fields are listed by hand, each with its name as text, so a new reference is checked only
// once it is added here. An exact length follows from the highest index the game uses: a cover at
// g + 1 with g up to 4 needs 6 entries, and a tab at g + 2 needs 7.
Refs checkGame(const GameController& g) {
    Refs r("GameController");
    r.ref("ADSC", g.ADSC).ref("VibrSc", g.VibrSc).ref("UISC", g.UISC).ref("CMSC", g.CMSC).ref("BCSC", g.BCSC);
    // One controller for each slot and no more: the other tests take the position in these lists
    // for the slot number.
    r.list("PCSCbox", g.PCSCbox, kSlots).list("EnemySCbox", g.EnemySCbox, kSlots);
    // The level tables may be longer than needed but not shorter, since the last level reads index
    // 40.
    r.listAtLeast("TournamentNameTextBox", g.TournamentNameTextBox, kLevels)
        .listAtLeast("StageNameTextBox", g.StageNameTextBox, kLevels)
        .listAtLeast("ChanseDodgeIntBox", g.ChanseDodgeIntBox, kLevels)
        .listAtLeast("RandomXAccuracyMINbox", g.RandomXAccuracyMINbox, kLevels)
        .listAtLeast("RandomXAccuracyMAXbox", g.RandomXAccuracyMAXbox, kLevels);
    // Two names are the least that allows one opponent to follow a different one. The colour lists
    // have one entry for each colour that can be chosen; the three StaiumColor lists without "Box"
    // in their names need only one entry to have something to paint.
    r.listAtLeast("TeamEnemyNameBox", g.TeamEnemyNameBox, 2)
        .list("MaterialBox", g.MaterialBox, kItems)
        .list("WearMaterialBox1", g.WearMaterialBox1, kItems)
        .list("WearMaterialBox2", g.WearMaterialBox2, kItems)
        .list("TeamPanelPlayerBox", g.TeamPanelPlayerBox, kItems)
        .list("TeamPanelEnemyBox", g.TeamPanelEnemyBox, kItems)
        .list("ScoreTextColorBox", g.ScoreTextColorBox, kItems)
        .list("StaiumColor1Box", g.StaiumColor1Box, 5)
        .list("StaiumColor2Box", g.StaiumColor2Box, 5)
        .list("StaiumColor3Box", g.StaiumColor3Box, 5)
        .listAtLeast("StaiumColor1", g.StaiumColor1, 1)
        .listAtLeast("StaiumColor2", g.StaiumColor2, 1)
        .listAtLeast("StaiumColor3", g.StaiumColor3, 1);
    // Only that a text field is attached is checked here. What it says depends on the state of the
    // game, which has not started yet.
    r.ref("PlayerScoreText", g.PlayerScoreText)
        .ref("EnemyScoreText", g.EnemyScoreText)
        .ref("TournamentNameText", g.TournamentNameText)
        .ref("StageNameText", g.StageNameText)
        .ref("GameNumberText", g.GameNumberText)
        .ref("GameNumberTextSemiWin", g.GameNumberTextSemiWin)
        .ref("TeamNamePanelText", g.TeamNamePanelText)
        .ref("TeamNameSemiWinText", g.TeamNameSemiWinText)
        .ref("TeamEnemyNameText", g.TeamEnemyNameText)
        .ref("TimeText", g.TimeText)
        .ref("WinOrLooseText", g.WinOrLooseText)
        .ref("TournamentNameTextFullWin", g.TournamentNameTextFullWin)
        .ref("TeamNamePanelText2", g.TeamNamePanelText2)
        .ref("FinalWinTeamName", g.FinalWinTeamName)
        .ref("FinalNameTournament", g.FinalNameTournament)
        .ref("StatsTeamName", g.StatsTeamName)
        .ref("MoneyText", g.MoneyText);
    r.ref("TeamPanelPlayer", g.TeamPanelPlayer)
        .ref("TeamPanelEnemy", g.TeamPanelEnemy)
        .list("PlayerCnobeY", g.PlayerCnobeY, 3)
        .list("EnemyCnobeY", g.EnemyCnobeY, 3)
        .ref("Medal1", g.Medal1)
        .ref("Medal2", g.Medal2)
        .ref("Medal3", g.Medal3)
        .ref("Palka1", g.Palka1)
        .ref("Palka2", g.Palka2)
        .ref("Palka3", g.Palka3)
        .ref("MedalFone2", g.MedalFone2)
        .ref("MedalFone3", g.MedalFone3)
        .ref("Perek1", g.Perek1)
        .ref("Perek2", g.Perek2)
        .ref("Perek3", g.Perek3)
        .ref("Perek4", g.Perek4)
        .ref("Perek5", g.Perek5)
        .ref("Perek6", g.Perek6)
        .ref("Perek7", g.Perek7)
        .ref("Perek8", g.Perek8)
        .ref("Salut1", g.Salut1)
        .ref("Salut2", g.Salut2)
        .ref("Salut3", g.Salut3)
        .ref("Salut4", g.Salut4)
        .ref("Salut5", g.Salut5)
        .ref("WinTarget", g.WinTarget);
    r.ref("MainMenuAnim", g.MainMenuAnim)
        .ref("PlayButton", g.PlayButton)
        .ref("IFtext", g.IFtext)
        .ref("LoadImage", g.LoadImage);
    // One list for each of the six garment categories, all of the same length, so an item number
    // that fits one category fits the others.
    r.list("SkinUnlockBox", g.SkinUnlockBox, kItems)
        .list("ShortsUnlockBox", g.ShortsUnlockBox, kItems)
        .list("ShirtUnlockBox", g.ShirtUnlockBox, kItems)
        .list("ShooseUnlockBox", g.ShooseUnlockBox, kItems)
        .list("HatUnlockBox", g.HatUnlockBox, kItems)
        .list("GlovesUnlockBox", g.GlovesUnlockBox, kItems);
    // A skin change makes pressable again only the skin buttons below the number of skin meshes.
    r.listAtLeast("PlayerSkinMesh", g.PlayerSkinMesh, kItems);
    // Counted by characters and not by items: a garment change has to reach all five home
    // characters. Most garments come as two lists, while hats and gloves have one.
    r.list("PlayerShorsts1", g.PlayerShorsts1, kSlots)
        .list("PlayerShorsts2", g.PlayerShorsts2, kSlots)
        .list("PlayerShirts1", g.PlayerShirts1, kSlots)
        .list("PlayerShirts2", g.PlayerShirts2, kSlots)
        .list("PlayerShoes1", g.PlayerShoes1, kSlots)
        .list("PlayerShoes2", g.PlayerShoes2, kSlots)
        .list("PlayerHat1s", g.PlayerHat1s, kSlots)
        .list("PlayerGloves1", g.PlayerGloves1, kSlots);
    // The second set of home lists has to keep the same lengths as the first, slot for slot.
    r.list("PlayerShorsts1BB", g.PlayerShorsts1BB, kSlots)
        .list("PlayerShorsts2BB", g.PlayerShorsts2BB, kSlots)
        .list("PlayerShirts1BB", g.PlayerShirts1BB, kSlots)
        .list("PlayerShirts2BB", g.PlayerShirts2BB, kSlots)
        .list("PlayerShoes1BB", g.PlayerShoes1BB, kSlots)
        .list("PlayerShoes2BB", g.PlayerShoes2BB, kSlots)
        .list("PlayerHat1sBB", g.PlayerHat1sBB, kSlots)
        .list("PlayerGloves1BB", g.PlayerGloves1BB, kSlots);
    // The opponents wear the same kinds of garment, so the same eight lists are expected for them.
    r.list("EnemyShorsts1", g.EnemyShorsts1, kSlots)
        .list("EnemyShorsts2", g.EnemyShorsts2, kSlots)
        .list("EnemyShirts1", g.EnemyShirts1, kSlots)
        .list("EnemyShirts2", g.EnemyShirts2, kSlots)
        .list("EnemyShoes1", g.EnemyShoes1, kSlots)
        .list("EnemyShoes2", g.EnemyShoes2, kSlots)
        .list("EnemyHat1s", g.EnemyHat1s, kSlots)
        .list("EnemyGloves1", g.EnemyGloves1, kSlots);
    // Numbered 1 to 6 by category, with one button for each item. The covers checked further down
    // have the same layout, so that button and cover can share an item number.
    r.list("SkinButtonBox1", g.SkinButtonBox1, kItems)
        .list("SkinButtonBox2", g.SkinButtonBox2, kItems)
        .list("SkinButtonBox3", g.SkinButtonBox3, kItems)
        .list("SkinButtonBox4", g.SkinButtonBox4, kItems)
        .list("SkinButtonBox5", g.SkinButtonBox5, kItems)
        .list("SkinButtonBox6", g.SkinButtonBox6, kItems);
    r.ref("SkinUnlocktText", g.SkinUnlocktText)
        .ref("ShortsUnlocktText", g.ShortsUnlocktText)
        .ref("ShirtsUnlocktText", g.ShirtsUnlocktText)
        .ref("ShooseUnlocktText", g.ShooseUnlocktText)
        .ref("HatUnlocktText", g.HatUnlocktText)
        .ref("GlovesUnlocktText", g.GlovesUnlocktText);
    // As long as the button lists: an item's cover is found under the same category and item
    // number as its button.
    r.list("SkinButtonBlocker1", g.SkinButtonBlocker1, kItems)
        .list("SkinButtonBlocker2", g.SkinButtonBlocker2, kItems)
        .list("SkinButtonBlocker3", g.SkinButtonBlocker3, kItems)
        .list("SkinButtonBlocker4", g.SkinButtonBlocker4, kItems)
        .list("SkinButtonBlocker5", g.SkinButtonBlocker5, kItems)
        .list("SkinButtonBlocker6", g.SkinButtonBlocker6, kItems);
    r.ref("RandomUnlockButtonSkin1", g.RandomUnlockButtonSkin1)
        .ref("RandomUnlockButtonSkin2", g.RandomUnlockButtonSkin2)
        .ref("RandomUnlockButtonSkin3", g.RandomUnlockButtonSkin3)
        .ref("RandomUnlockButtonSkin4", g.RandomUnlockButtonSkin4)
        .ref("RandomUnlockButtonSkin5", g.RandomUnlockButtonSkin5)
        .ref("RandomUnlockButtonSkin6", g.RandomUnlockButtonSkin6);
    r.ref("ShopAdsSkinButtonz1", g.ShopAdsSkinButtonz1)
        .ref("ShopAdsSkinButtonz2", g.ShopAdsSkinButtonz2)
        .ref("ShopAdsSkinButtonz3", g.ShopAdsSkinButtonz3)
        .ref("ShopAdsSkinButtonz4", g.ShopAdsSkinButtonz4)
        .ref("ShopAdsSkinButtonz5", g.ShopAdsSkinButtonz5)
        .ref("ShopAdsSkinButtonz6", g.ShopAdsSkinButtonz6);
    r.ref("ShopAdsSkinButtonZeroz1", g.ShopAdsSkinButtonZeroz1)
        .ref("ShopAdsSkinButtonZeroz2", g.ShopAdsSkinButtonZeroz2)
        .ref("ShopAdsSkinButtonZeroz3", g.ShopAdsSkinButtonZeroz3)
        .ref("ShopAdsSkinButtonZeroz4", g.ShopAdsSkinButtonZeroz4)
        .ref("ShopAdsSkinButtonZeroz5", g.ShopAdsSkinButtonZeroz5)
        .ref("ShopAdsSkinButtonZeroz6", g.ShopAdsSkinButtonZeroz6);
    r.list("RectButtonsUnlockBox", g.RectButtonsUnlockBox, 5)
        .ref("MainRandomazerBlocker", g.MainRandomazerBlocker)
        .ref("ColorRed", g.ColorRed)
        .ref("ColorWhite", g.ColorWhite);
    // The meter runs over five categories, so its lists have five entries each, while
    // UnblockImageBox has one for each of the six garment categories.
    r.list("UnlockerGroup", g.UnlockerGroup, 5)
        .list("UnlockerCategoryGroup", g.UnlockerCategoryGroup, 5)
        .ref("UnlockSlider", g.UnlockSlider)
        .ref("SliderValueText", g.SliderValueText)
        .list("UnlockSliderShop", g.UnlockSliderShop, 5)
        .list("SliderValueTextShop", g.SliderValueTextShop, 5)
        .list("WinMoreText", g.WinMoreText, 5)
        .ref("UnblockImage", g.UnblockImage)
        .list("UnblockImageBox", g.UnblockImageBox, 6);
    // Both teams together make 2 * 5 = 10, the least that StatsPlayersOff must hold; it may list
    // further objects.
    r.ref("StatsPlayersOn", g.StatsPlayersOn)
        .listAtLeast("StatsPlayersOff", g.StatsPlayersOff, 2 * kSlots)
        .ref("BallMesh", g.BallMesh)
        .listAtLeast("CloudPS", g.CloudPS, 1)
        .ref("BBanim1", g.BBanim1)
        .ref("BBanim2", g.BBanim2)
        .ref("BBanim3", g.BBanim3)
        .ref("BBanim4", g.BBanim4)
        .ref("BBanim5", g.BBanim5);
    // The level build reveals tab g + 2 and removes cover g + 1 for every open garment group g up to 4.
    r.list("ShopCategoryPanelBox", g.ShopCategoryPanelBox, 6)
        .list("ShopCategoryButtonBox", g.ShopCategoryButtonBox, 7)
        .list("Kostili", g.Kostili, 6)
        .list("CategoryButtonblocker", g.CategoryButtonblocker, 6);
    r.ref("MatchesText", g.MatchesText)
        .ref("WinRateText", g.WinRateText)
        .ref("FailRateText", g.FailRateText)
        .ref("NoStatsText", g.NoStatsText)
        .ref("PTpanelPrefab", g.PTpanelPrefab)
        .ref("PtPanelContent", g.PtPanelContent)
        .ref("st1Place", g.st1Place)
        .ref("st2Place", g.st2Place)
        .ref("st3Place", g.st3Place)
        .ref("GoldPanel", g.GoldPanel)
        .ref("OtherPlace", g.OtherPlace)
        .ref("OtherPanel", g.OtherPanel);
    r.ref("AgreementMenu", g.AgreementMenu)
        .ref("AgreementButtonYes", g.AgreementButtonYes)
        .ref("AgreementButtonNo", g.AgreementButtonNo)
        .ref("AgreementButtonOk", g.AgreementButtonOk)
        .ref("PPpanel", g.PPpanel);
    return r;
}

// Valid only for the scene as built. During a match an entry of PlayersHands becomes null when its
// slot is out of play, so the same check would then report faults that are none. The single fields
// TCSC, Hand and ECSC must be set from the start as well, beside the lists they are chosen from.
Refs checkBall(const BallController& b) {
    Refs r("BallController");
    r.ref("UISC", b.UISC)
        .ref("VibrSc", b.VibrSc)
        .ref("CMSC", b.CMSC)
        .ref("GCSC", b.GCSC)
        .ref("TCSC", b.TCSC)
        .list("TCSCbox", b.TCSCbox, kSlots)
        .ref("Hand", b.Hand)
        .ref("BallRigidbody", b.BallRigidbody)
        .list("EnemyHands", b.EnemyHands, kSlots)
        .list("PlayersHands", b.PlayersHands, kSlots)
        .list("EnemyHandsBox", b.EnemyHandsBox, kSlots)
        .list("PlayerHandsBox", b.PlayerHandsBox, kSlots)
        .ref("ECSC", b.ECSC)
        .list("EnemyAliveSCbox", b.EnemyAliveSCbox, kSlots)
        .list("PlayerAliveSCbox", b.PlayerAliveSCbox, kSlots)
        .list("CameraPosBox", b.CameraPosBox, kSlots)
        .list("CentrPosBox", b.CentrPosBox, kSlots)
        .ref("BallTarget", b.BallTarget)
        .ref("TR", b.TR)
        .ref("BallTagetControll", b.BallTagetControll)
        .list("Player0Target", b.Player0Target, kSlots)
        .list("Enemy0Target", b.Enemy0Target, kSlots)
        .ref("Mesh", b.Mesh)
        .ref("Col", b.Col)
        .ref("FireSystemLine", b.FireSystemLine)
        .ref("FireSystemFire", b.FireSystemFire)
        .ref("FireSystemShot", b.FireSystemShot)
        .ref("FireAnim", b.FireAnim)
        .ref("FakeCol", b.FakeCol);
    return r;
}

// The two kinds of character have these fields under the same names, so one template serves both,
// and a field renamed in only one of them stops the compilation. The faults go into the caller's
// collector and so carry the name of the character being checked.
template <class Character> void checkCharacterParts(Refs& r, const Character& c) {
    // A long chain on one collector: an empty field does not keep the later ones from being looked
    // at.
    r.ref("VibrSc", c.VibrSc)
        .ref("GCSC", c.GCSC)
        .ref("BSSC", c.BSSC)
        .ref("Zone", c.Zone)
        .ref("BodyAnim", c.BodyAnim)
        .ref("DisableZone1", c.DisableZone1)
        .ref("DisableZone2", c.DisableZone2)
        .ref("BodyCollider", c.BodyCollider)
        .ref("PS_Hit", c.PS_Hit)
        .ref("PS_Evaded", c.PS_Evaded)
        .ref("Ball", c.Ball)
        .ref("BallOtskokTransform", c.BallOtskokTransform)
        .listAtLeast("BallOtskokTransformBox", c.BallOtskokTransformBox, 1)
        .ref("FakeBall", c.FakeBall)
        .ref("FakeBallRB", c.FakeBallRB)
        .ref("BallMesh", c.BallMesh)
        .ref("BallCol", c.BallCol)
        .ref("BallTrail", c.BallTrail)
        .ref("FailBallTrail", c.FailBallTrail)
        .text("BallTag", c.BallTag);
}

// The slot number is part of the owner's name, so a fault tells which of the five opponents it
// concerns.
Refs checkEnemy(const EnemyController& e) {
    Refs r("Enemy" + std::to_string(e.Index));
    checkCharacterParts(r, e);
    // At least nine spots to run to; more are allowed. A speed of 0 would leave the character
    // standing, though all its references were set.
    r.ref("TargetEnemyPos", e.TargetEnemyPos)
        .ref("Hand", e.Hand)
        .listAtLeast("TargetEnemyPosBox", e.TargetEnemyPosBox, 9)
        .ref("PS_Miss", e.PS_Miss)
        .ref("MeshRendererEnemy", e.MeshRendererEnemy)
        .positive("SpeedZn", e.SpeedZn);
    return r;
}

// The shared parts first, then what only a home character has. Its hand is not checked here: the
// home hands are covered by the ball's own lists.
Refs checkPlayer(const PlayersController& p) {
    Refs r("Player" + std::to_string(p.Index));
    checkCharacterParts(r, p);
    r.ref("TargetPlayerPos", p.TargetPlayerPos)
        .listAtLeast("TargetPlayerPosBox", p.TargetPlayerPosBox, 9)
        .ref("ParentTransform", p.ParentTransform)
        .ref("MeshRendererPlayer", p.MeshRendererPlayer)
        .positive("SpeedConst", p.SpeedConst);
    return r;
}

// Named after the object it sits on, as the slot is known only through the character it refers to,
// and that reference may be the one that is empty.
Refs checkThrower(const ThrowController& t) {
    Refs r("ThrowController on " + t.gameObject().name());
    r.ref("VibrSc", t.VibrSc)
        .ref("PCSC", t.PCSC)
        .ref("BCSC", t.BCSC)
        .ref("ParSys", t.ParSys)
        .ref("Body", t.Body)
        .ref("TargetTransform", t.TargetTransform)
        .ref("CamSC", t.CamSC)
        .ref("ParentTransform", t.ParentTransform)
        .ref("PS_Miss", t.PS_Miss);
    return r;
}

// The two speed factors are checked beside the references because a number left at 0 would not
// show up as an empty field.
Refs checkCamera(const CamController& c) {
    Refs r("CamController");
    r.ref("MainCamera", c.MainCamera)
        .ref("CameraTarget", c.CameraTarget)
        .ref("ControllerTarget", c.ControllerTarget)
        .ref("CamPlayerPos", c.CamPlayerPos)
        .ref("Centr", c.Centr)
        .ref("CentrTarget", c.CentrTarget)
        .positive("SpeedKof", c.SpeedKof)
        .positive("SpeedKofValueSpeed", c.SpeedKofValueSpeed);
    return r;
}

// Both halves of each on and off pair are needed, since the setting can stand either way when the
// game starts.
Refs checkInterface(const UI_Script& u) {
    Refs r("UI_Script");
    r.ref("VibrSc", u.VibrSc)
        .ref("AnimUI", u.AnimUI)
        .ref("SettingAnimator", u.SettingAnimator)
        .ref("GCSC", u.GCSC)
        .ref("ZvukButtonOn", u.ZvukButtonOn)
        .ref("ZvukButtonOff", u.ZvukButtonOff)
        .ref("VibrationButtonOn", u.VibrationButtonOn)
        .ref("VibrationButtonOff", u.VibrationButtonOff)
        .ref("FireIndicator", u.FireIndicator)
        .ref("Fontp", u.Fontp)
        .positive("SpeedFairIndicator", u.SpeedFairIndicator);
    return r;
}

class SceneReferences : public ::testing::Test {
  protected:
    // The set-up is made by a function called on the spot, because the flag has to be in place
    // before the fixture builds the game. Each test gets a game of its own, so one that starts it
    // does not disturb the others.
    GameFixture game{[] {
        GameSetup setup;
        setup.startUp = false; // the scene as built, before any operation has touched it
        return setup;
    }()};
};

// One failure for each fault, and none of them fatal, so the components after a faulty one are
// still checked.
void expectNoFaults(const Refs& refs) {
    for (const std::string& fault : refs.faults())
        ADD_FAILURE() << fault;
}

// Walks the objects of the world and not the scene's own pointers, so a component that nothing
// refers to is checked too. The faults alone would not be enough: a scene without any opponents
// would have none, which is why the components are counted as well.
TEST_F(SceneReferences, EveryComponentHasEveryReferenceSetAndEveryArrayItsLength) {
    std::map<std::string, int> counts;
    for (const auto& object : game.world().objects())
        for (const auto& component : object->components()) {
            // Only looked at; the object keeps the ownership. The casts below give null for a
            // component of another kind.
            const platform::Component* c = component.get();
            // The comma ties the check and the count to the same condition, so a component is
            // counted only when it has been checked.
            if (auto* g = dynamic_cast<const GameController*>(c))
                expectNoFaults(checkGame(*g)), ++counts["game"];
            if (auto* b = dynamic_cast<const BallController*>(c))
                expectNoFaults(checkBall(*b)), ++counts["ball"];
            if (auto* e = dynamic_cast<const EnemyController*>(c))
                expectNoFaults(checkEnemy(*e)), ++counts["enemy"];
            if (auto* p = dynamic_cast<const PlayersController*>(c))
                expectNoFaults(checkPlayer(*p)), ++counts["player"];
            if (auto* t = dynamic_cast<const ThrowController*>(c))
                expectNoFaults(checkThrower(*t)), ++counts["aim"];
            if (auto* m = dynamic_cast<const CamController*>(c))
                expectNoFaults(checkCamera(*m)), ++counts["camera"];
            if (auto* u = dynamic_cast<const UI_Script*>(c))
                expectNoFaults(checkInterface(*u)), ++counts["ui"];
            if (auto* a = dynamic_cast<const AdManager*>(c)) {
                // The collector is a temporary that lives until the end of the whole statement,
                // long enough for its faults to be reported.
                expectNoFaults(Refs("AdManager").ref("GSSC", a->GSSC).ref("AdDostup", a->AdDostup));
                ++counts["ads"];
            }
            if (auto* o = dynamic_cast<const OgranichenieScript*>(c)) {
                // There may be several boundaries, so the fault names the object.
                expectNoFaults(Refs("OgranichenieScript on " + object->name()).ref("BCSC", o->BCSC));
                ++counts["boundary"];
            }
            // These two kinds are counted without a check of their fields.
            if (dynamic_cast<const DisableZoneController*>(c)) ++counts["exit"];
            if (dynamic_cast<const Example*>(c)) ++counts["gate"];
        }
    // The kinds whose number is fixed: one for the whole scene or one for each of the five slots.
    // Boundaries and exits are left out because only a least number is asked of them.
    const std::map<std::string, int> expected = {{"game", 1},   {"ball", 1}, {"enemy", 5},
                                                 {"player", 5}, {"aim", 5},  {"camera", 1},
                                                 {"ui", 1},     {"ads", 1},  {"gate", 1}};
    // Indexing the map adds a 0 for a kind that was not met, so an absent component is reported as
    // 0 against the expected number.
    for (const auto& [kind, count] : expected)
        EXPECT_EQ(counts[kind], count) << kind;
    EXPECT_GE(counts["boundary"], 1);
    EXPECT_GE(counts["exit"], 1);
}

// A reference can be set and still lead to the wrong object, which the check for empty fields
// cannot see. This test compares the references with one another.
TEST_F(SceneReferences, ReferencesThatMustMeetDo) {
    const scene::Scene& s = game.scene();
    const GameController& g = *s.game;
    const BallController& ball = *s.ball;
    // One vibration gate for everybody: the setting is written through some references and read through all.
    std::vector<const Example*> gates = {g.VibrSc, ball.VibrSc, s.ui->VibrSc};
    // Reads the lists by slot without checking their lengths, which is the business of the test
    // before this one. The same index must mean the same character in all of them.
    for (size_t slot = 0; slot < 5; ++slot) {
        const EnemyController& enemy = *g.EnemySCbox[slot];
        const PlayersController& player = *g.PCSCbox[slot];
        const ThrowController& aiming = *ball.TCSCbox[slot];
        // Three for each slot, which with the three above makes 3 + 5 * 3 = 18 references to
        // compare after the loop.
        gates.insert(gates.end(), {enemy.VibrSc, player.VibrSc, aiming.VibrSc});
        // A character's own number must equal its place in the list, since either may be used to
        // find it.
        EXPECT_EQ(enemy.Index, static_cast<int>(slot));
        EXPECT_EQ(player.Index, static_cast<int>(slot));
        // The ball keeps its own lists of characters. In another order than the game's, the ball
        // would take one character for another.
        EXPECT_EQ(ball.EnemyAliveSCbox[slot], &enemy);
        EXPECT_EQ(ball.PlayerAliveSCbox[slot], &player);
        EXPECT_EQ(ball.EnemyHands[slot], enemy.Hand);
        // Aiming must act on the home character of its own slot, and both must move the same
        // parent, or the aim would start from somewhere else than where the character stands.
        EXPECT_EQ(aiming.PCSC, &player);
        EXPECT_EQ(aiming.ParentTransform, player.ParentTransform);
        // The being-hit operations hide the real ball through their own references.
        EXPECT_EQ(enemy.BallMesh, ball.Mesh);
        EXPECT_EQ(enemy.BallCol, ball.Col);
        EXPECT_EQ(enemy.BallTrail, ball.TR);
        EXPECT_EQ(player.BallMesh, ball.Mesh);
        EXPECT_EQ(player.BallCol, ball.Col);
        EXPECT_EQ(player.BallTrail, ball.TR);
        // The character holds the ball's object besides its parts; all of these must belong to the
        // one real ball and not to the character's FakeBall.
        EXPECT_EQ(enemy.Ball, &ball.gameObject());
        EXPECT_EQ(player.Ball, &ball.gameObject());
        // Contacts and rays find the character by its tag and component on the volume's object.
        EXPECT_EQ(&enemy.BodyCollider->gameObject(), &enemy.gameObject());
        EXPECT_EQ(&player.BodyCollider->gameObject(), &player.gameObject());
        EXPECT_EQ(enemy.gameObject().tag(), "Enemy");
        EXPECT_EQ(player.gameObject().tag(), "Player");
        // An animation event reaches the operations on the animator's own object, as with the menu
        // below, so the body's animator and the character's controller have to sit together.
        EXPECT_EQ(&enemy.BodyAnim->gameObject(), &enemy.gameObject());
        EXPECT_EQ(&player.BodyAnim->gameObject(), &player.gameObject());
        // Compares places and not pointers: the first spot may be an object of its own as long as
        // it lies where the zone is, so that the character starts at a spot it can run to.
        EXPECT_EQ(enemy.TargetEnemyPosBox[0]->position(), enemy.Zone->position());
        EXPECT_EQ(player.TargetPlayerPosBox[0]->position(), player.Zone->position());
    }
    // Compared with the scene's gate once all are gathered, so that a gate shared by all but
    // unknown to the scene would fail too.
    for (const Example* gate : gates)
        EXPECT_EQ(gate, s.vibration);
    EXPECT_EQ(g.BallMesh, ball.Mesh);
    EXPECT_EQ(ball.gameObject().tag(), "Ball");
    // Stated as a number because the ball's size decides which throws touch a character.
    EXPECT_FLOAT_EQ(ball.Col->radius(), 0.5f);
    // Two separate volumes, so that switching one off leaves the other as it was.
    EXPECT_NE(ball.Col, ball.FakeCol);
    // Before the first throw the ball is carried: without gravity, and kinematic so that the
    // physics does not move it, it follows the hand it hangs on.
    EXPECT_FALSE(ball.BallRigidbody->usesGravity());
    EXPECT_TRUE(ball.BallRigidbody->isKinematic());
    // The match opens with the home character of slot 0 holding the ball. The parent checked next
    // must be that same hand, or the ball would be drawn away from its holder.
    EXPECT_EQ(ball.Hand, ball.PlayersHands[0]);
    EXPECT_EQ(ball.gameObject().transform().parent(), ball.Hand);
    // The medal operations are animation events of the main-menu controller's clips: UI_Script must share
    // its object.
    EXPECT_EQ(&s.ui->gameObject(), &g.MainMenuAnim->gameObject());
    // The camera starts where it would stand for slot 0, the first holder, so it has no way to
    // glide at the start. Places are compared, since the camera's target may be an object of its
    // own.
    EXPECT_EQ(s.camera->CamPlayerPos->position(), ball.CameraPosBox[0]->position());
    EXPECT_EQ(s.camera->CentrTarget->position(), ball.CentrPosBox[0]->position());
}

// Gathers the names of the buttons without a listener. Those that are meant to have none are let
// through by name, so renaming one of them makes this test fail.
TEST_F(SceneReferences, EveryButtonCallsSomethingExceptTheLockCovers) {
    std::vector<std::string> unbound;
    for (const auto& object : game.world().objects()) {
        // Null for an object that is not a button; such objects are passed over together with the
        // buttons that have a listener.
        const auto* button = object->getComponent<platform::Button>();
        if (!button || button->listenerCount() > 0) continue;
        const std::string& name = object->name();
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the name begins with the word. It covers all six lists of covers with their
        // indices.
        const bool cover = name.rfind("SkinButtonBlocker", 0) == 0;
        // The full name with its index: the other category tabs must call something.
        const bool badgeTab = name == "ShopCategoryButtonBox[6]";
        // the pause and the problem report are the front ends' to bind
        const bool frontEnds = name == "PauseResumeButton" || name == "ReportProblemButton";
        if (!cover && !badgeTab && !frontEnds) unbound.push_back(name);
    }
    // Only the first name is given as a lead. The empty case is kept apart because an empty list
    // has no first entry to read.
    EXPECT_TRUE(unbound.empty()) << "unbound buttons, first: " << (unbound.empty() ? "" : unbound.front());
}

TEST_F(SceneReferences, ScreensOfTheMenuControllerAllHavePanelsAndTheMenuShowsFirst) {
    // Taken from the menu's controller in the scene, so a state added to its definition must be
    // given panels before this passes.
    const platform::AnimatorDefinition& menu = game.scene().game->MainMenuAnim->definition();
    for (const auto& state : menu.states)
        EXPECT_FALSE(game.scene().screens->panelsOf(state.name).empty())
            << "screen " << state.name << " shows nothing";
    // The fixture leaves the game unstarted, so the panels are looked up first, on the scene as
    // built, and the start comes only now, for the checks of what is visible.
    game.start();
    // Both the controller's state and the panels are checked: the state could be right while a
    // panel of another screen was still showing.
    EXPECT_EQ(game.screen(), "Menu");
    EXPECT_TRUE(game.shown("MainMenuPanel"));
    EXPECT_FALSE(game.shown("ShopPanel"));
    EXPECT_FALSE(game.shown("MatchHud"));
}

} // namespace
