// The court's trigger zones: the boundary turns characters back and spends a stray ball; the exit
// zone sends characters walking off on to their final exit point.

#include "game/core/Names.h"
#include "game/match/BallController.h"
#include "game/match/DisableZoneController.h"
#include "game/match/EnemyController.h"
#include "game/match/OgranichenieScript.h"
#include "game/match/PlayersController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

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
