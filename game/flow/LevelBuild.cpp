// The level build: the stage texts, the difficulty, the opponents' name and colours, the stadium, the
// scores and the shop's category state for the level number Lvl.

#include <algorithm>
#include <array>

#include "game/core/GameController.h"
#include "game/core/UI_Script.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/shop/WardrobeCategories.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace {

using Meshes = std::vector<platform::MeshDisplay*> GameController::*;
using Materials = std::vector<const platform::Material*> GameController::*;

// Each row ties a list of mesh displays to the material list that paints them, through member
// pointers, so one loop can serve every garment without naming its fields.
struct EnemyGarment {
    Meshes meshes;
    Materials materials;
    // Passed to EnemyGarmentShown, which uses it as an index into UnlockerCategoryGroup and the
    // meter names, so the numbering must match both.
    int group; // shorts 0, shirt 1, shoes 2, hat 3, gloves 4
};

// The order in which the opponents' garments are painted.
const std::array<EnemyGarment, 8> kPaintOrder{{
    {&GameController::EnemyShirts1, &GameController::WearMaterialBox1, 1},
    {&GameController::EnemyShirts2, &GameController::WearMaterialBox2, 1},
    {&GameController::EnemyShorsts1, &GameController::WearMaterialBox1, 0},
    {&GameController::EnemyShorsts2, &GameController::WearMaterialBox2, 0},
    {&GameController::EnemyShoes1, &GameController::WearMaterialBox1, 2},
    {&GameController::EnemyShoes2, &GameController::WearMaterialBox2, 2},
    {&GameController::EnemyHat1s, &GameController::WearMaterialBox1, 3},
    {&GameController::EnemyGloves1, &GameController::WearMaterialBox1, 4},
}};

// The order in which the opponents' garments of the shown groups are switched on.
const std::array<EnemyGarment, 8> kShowOrder{{
    {&GameController::EnemyShorsts1, &GameController::WearMaterialBox1, 0},
    {&GameController::EnemyShirts1, &GameController::WearMaterialBox1, 1},
    {&GameController::EnemyShoes1, &GameController::WearMaterialBox1, 2},
    {&GameController::EnemyHat1s, &GameController::WearMaterialBox1, 3},
    {&GameController::EnemyGloves1, &GameController::WearMaterialBox1, 4},
    {&GameController::EnemyShorsts2, &GameController::WearMaterialBox2, 0},
    {&GameController::EnemyShirts2, &GameController::WearMaterialBox2, 1},
    {&GameController::EnemyShoes2, &GameController::WearMaterialBox2, 2},
}};

// Bounds-checked lookup: a negative index turns into a huge size_t and throws just as one past the
// end does, instead of reading stray memory.
template <class T> const T& at(const std::vector<T>& table, int index) {
    return table.at(static_cast<size_t>(index));
}

} // namespace

// Reads Lvl, YearInt, PlayerColor, TeamPlayerName and the Unlocker fields without loading them, so
// they must be set first; LoadGameVoid calls this as its last step.
void GameController::LevelBuildVoid() {
    platform::Random& random = world().random();

    GameInt = 1;
    GameNumberText->setText("Game " + std::to_string(GameInt));
    GameNumberTextSemiWin->setText("Game " + std::to_string(GameInt));

    StageName = at(StageNameTextBox, Lvl);
    StageNameText->setText(StageName);
    UISC->StageNameAnim = StageName;

    TournamentNameString = at(TournamentNameTextBox, Lvl);
    // From level 33 the year follows the name: with YearInt 7, "Cup" becomes "Cup 7". The suffix
    // goes on the copy, so the table entry stays bare for the next build.
    if (Lvl >= 33) {
        TournamentNameString += ' ';
        TournamentNameString += std::to_string(YearInt);
    }
    for (platform::Text* shown : {TournamentNameText, FinalNameTournament, TournamentNameTextFullWin})
        shown->setText(TournamentNameString);

    // Held until the last loop, which gives the same value to both sides.
    const int dodgeNumber = at(ChanseDodgeIntBox, Lvl);
    BCSC->RandomXAccuracyMIN = at(RandomXAccuracyMINbox, Lvl);
    BCSC->RandomXAccuracyMAX = at(RandomXAccuracyMAXbox, Lvl);

    // LooseVoid lights the marker at the old EnemyScore before raising it, so all must be dark
    // again when the scores return to 0. PlayerCnobeY is indexed by the enemy list's size and must
    // be at least as long.
    for (size_t i = 0; i < EnemyCnobeY.size(); ++i) {
        EnemyCnobeY[i]->setActive(false);
        PlayerCnobeY[i]->setActive(false);
    }

    // The upper bound is excluded, so this draws 0 to 8 and repeats until the two teams differ.
    do
        EnemyColor = random.range(0, 9);
    while (EnemyColor == PlayerColor);

    // The colour in use is saved first, so that the new draw, 0 to 4, cannot repeat the stadium
    // just played in.
    StadiumColorIntOld = StadiumColorInt;
    do
        StadiumColorInt = random.range(0, 5);
    while (StadiumColorInt == StadiumColorIntOld);

    // The first level has a fixed look that overrides both draws. It can bring back a clash the
    // loop above ruled out, when PlayerColor is 1.
    if (Lvl < 2) {
        EnemyColor = 1;
        StadiumColorInt = 0;
    }

    // False only after the fixed colours above; the panel and the opponents' material then stay as
    // they were. The score colour below is set in either case.
    if (EnemyColor != PlayerColor) {
        TeamPanelEnemy->setPicture(at(TeamPanelEnemyBox, EnemyColor));
        for (EnemyController* enemy : EnemySCbox)
            enemy->MeshRendererEnemy->setMaterial(at(MaterialBox, EnemyColor));
    }
    EnemyScoreText->setColor(at(ScoreTextColorBox, EnemyColor)->color());

    // All three mesh groups take the same index, so entry n of each material table belongs to one
    // stadium look.
    for (platform::MeshDisplay* mesh : StaiumColor1)
        mesh->setMaterial(at(StaiumColor1Box, StadiumColorInt));
    for (platform::MeshDisplay* mesh : StaiumColor2)
        mesh->setMaterial(at(StaiumColor2Box, StadiumColorInt));
    for (platform::MeshDisplay* mesh : StaiumColor3)
        mesh->setMaterial(at(StaiumColor3Box, StadiumColorInt));

    // A typed team name may equal every opponent name the scene offers; then drawing again would never end.
    const bool otherNameExists =
        std::any_of(TeamEnemyNameBox.begin(), TeamEnemyNameBox.end(),
                    [this](const std::string& name) { return name != TeamPlayerName; });
    std::string enemyName;
    // The name is drawn at least once, and a match with the player's own name is redrawn only if
    // some other name exists.
    do
        enemyName = at(TeamEnemyNameBox, random.range(0, static_cast<int>(TeamEnemyNameBox.size())));
    while (otherNameExists && enemyName == TeamPlayerName);
    TeamEnemyNameText->setText(enemyName);

    // LooseVoid compares EnemyScore with BoInt to decide whether the stage is lost, so the count
    // has to restart with each build.
    PlayerScore = 0;
    EnemyScore = 0;
    PlayerScoreText->setText("0");
    EnemyScoreText->setText("0");
    PlayerScoreText->setColor(at(ScoreTextColorBox, PlayerColor)->color());

    // Draws 1 to 8. Team colour 0 excludes garment colour 4, so a 4 is redrawn; team colour 4
    // excludes 0, which is never drawn, so its first draw stands.
    EnemyWearColor = random.range(1, 9);
    while (EnemyWearColor == ExcludedWearColor(EnemyColor))
        EnemyWearColor = random.range(1, 9);
    // Hidden garments are painted too, so one switched on later already has the right colour. Both
    // material lists use the same index.
    for (const EnemyGarment& garment : kPaintOrder)
        for (platform::MeshDisplay* mesh : this->*garment.meshes)
            mesh->setMaterial(at(this->*garment.materials, EnemyWearColor));

    // Only ever switched on: the opponents wear what the player has opened or is about to open.
    for (const EnemyGarment& garment : kShowOrder)
        if (EnemyGarmentShown(garment.group))
            for (platform::MeshDisplay* mesh : this->*garment.meshes)
                mesh->setEnabled(true);

    // An opened category also uncovers the one after it: i = 0 clears blockers 0 and 1 and shows
    // buttons 1 and 2. The button list therefore needs two entries beyond the last opened i, and
    // the blocker list one.
    for (size_t i = 0; i < UnlockerCategoryGroup.size(); ++i) {
        if (UnlockerCategoryGroup[i] == 1) {
            CategoryButtonblocker.at(i)->setActive(false);
            ShopCategoryButtonBox.at(i + 1)->gameObject().setActive(true);
            CategoryButtonblocker.at(i + 1)->setActive(false);
            ShopCategoryButtonBox.at(i + 2)->gameObject().setActive(true);
            WinMoreText.at(i)->gameObject().setActive(false);
            UnlockSliderShop.at(i)->gameObject().setActive(false);
            RectButtonsUnlockBox.at(i)->setLocalCenter(kButtonRowWithoutMeter);
        } else {
            // One step is ten percent, so UnlockerInt 5 reads "50 %", the point where
            // EnemyGarmentShown starts dressing opponents in the category being earned. Every
            // unopened category shows this same value.
            const int percent = 10 * UnlockerInt;
            UnlockSliderShop.at(i)->setValue(static_cast<float>(percent));
            SliderValueTextShop.at(i)->setText(std::to_string(percent) + " %");
        }
    }
    UnblockImage->setPicture(at(UnblockImageBox, UnlockerIndex));

    // DodgeChance is assigned on both sides before Randomazer runs on either. PCSCbox must be at
    // least as long as EnemySCbox.
    for (size_t i = 0; i < EnemySCbox.size(); ++i) {
        EnemySCbox[i]->DodgeChance = dodgeNumber;
        PCSCbox[i]->DodgeChance = dodgeNumber;
        EnemySCbox[i]->Randomazer();
        PCSCbox[i]->Randomazer();
    }
}
