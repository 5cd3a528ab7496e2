// The statistics screen: matches played, the share won and lost, and the tournament history, shown in
// the showroom the shop also uses.

#include <cmath>
#include <cstdint>
#include <string>

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/menus/Example.h"
#include "platform/animation/Animator.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace {

// A share exactly halfway between two whole percents goes to the even one (12.5 reads 12, 37.5 reads 38),
// whatever rounding mode the process is in.
int roundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    const int lower = static_cast<int>(floor);
    if (fraction < 0.5f) return lower;
    if (fraction > 0.5f) return lower + 1;
    return lower % 2 == 0 ? lower : lower + 1;
}

} // namespace

void GameController::StatsActive() {
    VibrSc->SelectionVibration();
    for (platform::ParticleEffect* cloud : CloudPS)
        cloud->play();
    MainMenuAnim->setBool(menuflags::StatsBool, true);
    ShowCourtCharacters(false);
    SwitchCourtGarmentsOff();

    // Both counts may stand at the top of their range; their sum is taken wide so that it never wraps.
    const int64_t matches = int64_t{WinRateInt} + int64_t{FailRateInt};
    MatchesText->setText("matches played: " + std::to_string(matches));
    // With no match played the rates keep what they show rather than divide by zero.
    if (matches >= 1) {
        // The share is worked in single precision, as players' figures always were: in double some pairs
        // land on the other side of a half (59 won and 141 lost read 29 here, 30 in double).
        const float share = static_cast<float>(WinRateInt) / static_cast<float>(matches) * 100.0f;
        const int win = roundHalfToEven(share);
        WinRateText->setText(std::to_string(win) + "% win");
        FailRateText->setText(std::to_string(100 - win) + "% fail");
    }

    if (TournamentInt >= PTloadInt) AppendHistoryRows();

    PlaceShowroomCamera(true);
    StartPreviewWarmUps();
    MainMenuAnim->setBool(menuflags::StatsBool, true);
}

void GameController::StatsClose() {
    VibrSc->SelectionVibration();
    ShowCourtCharacters(true);
    SwitchCourtGarmentsOnByRules();
    for (platform::ParticleEffect* cloud : CloudPS) {
        cloud->stop();
        cloud->clear();
    }
    PlaceShowroomCamera(false);
    MainMenuAnim->setBool(menuflags::StatsBool, false);
}
