// The court's trigger zones: the boundary turns characters back and spends a stray ball; the exit
// zone sends characters walking off on to their final exit point.

#include "game/core/BallController.h"
#include "game/core/DisableZoneController.h"
#include "game/core/EnemyController.h"
#include "game/core/Names.h"
#include "game/core/OgranichenieScript.h"
#include "game/core/PlayersController.h"

// Anything else that crosses is spent, unless a fire shot is armed: that one flies on live.
void OgranichenieScript::onTriggerEnter(const platform::TriggerEntry& entry) {
    platform::GameObject* body = entry.other;
    if (!body) return;
    if (body->compareTag(tags::Enemy)) {
        if (auto* opponent = body->getComponent<EnemyController>()) opponent->OgranichenieVoid();
    } else if (body->compareTag(tags::Player)) {
        if (auto* home = body->getComponent<PlayersController>()) home->OgranichenieVoid();
    } else if (!BCSC->FireShot) {
        body->setTag(std::string(tags::Untagged));
    }
}

void DisableZoneController::onTriggerEnter(const platform::TriggerEntry& entry) {
    platform::GameObject* body = entry.other;
    if (!body) return;
    if (body->compareTag(tags::Enemy)) {
        if (auto* opponent = body->getComponent<EnemyController>()) opponent->DisableZone2Void();
    } else if (body->compareTag(tags::Player)) {
        if (auto* home = body->getComponent<PlayersController>()) home->DisableZone2Void();
    }
}
