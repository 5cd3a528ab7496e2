// The player's team name, typed into the name field.

#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"
#include "game/menus/Example.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

void GameController::InputTextEnd() {
    VibrSc->SelectionVibration();
    TeamPlayerName = stored::fitText(IFtext->text(), stored::TeamPlayerName);
    // The name is the player's own text: control characters must not reach the log as they are.
    world().services().log->line(TeamPlayerName);
    IFtext->setText(TeamPlayerName);
    for (platform::Text* shown :
         {TeamNamePanelText, TeamNameSemiWinText, FinalWinTeamName, TeamNamePanelText2, StatsTeamName})
        shown->setText(TeamPlayerName);
    world().store().setString(stored::TeamPlayerName.key, TeamPlayerName);
    world().store().flush();
}
