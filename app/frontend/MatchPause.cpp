#include "app/frontend/MatchPause.h"

#include "game/core/GameController.h"
#include "game/core/UI_Script.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace frontend {

MatchPause::MatchPause(platform::World& world, const scene::Scene& scene) : world_(world), scene_(scene) {
    // The listener holds a bare `this`, so this object must outlive any click on the resume
    // button.
    scene_.pause.resume->addListener([this] { resume(); });
}

bool MatchPause::matchInPlay() const { return scene_.game->MatchInPlay(); }

bool MatchPause::paused() const { return world_.paused(); }

void MatchPause::pause() {
    if (paused() || !matchInPlay()) return;
    world_.setPaused(true);
    // resume() does not show the button again; the next beforeFrame() does, once a match is in
    // play.
    scene_.pause.button->setActive(false);
    scene_.pause.panel->setActive(true);
}

// Everything the pause opened closes with it. The privacy page is hidden as such: its own CLOSE toggles the
// settings back, which is right for that button and would leave the settings over the running match here.
// While the consent notice asks (consent withdrawn on that page) the match stays paused: it must be
// answered first, and the opponents must not throw under it.
void MatchPause::resume() {
    if (!paused()) return;
    GameController& game = *scene_.game;
    if (game.AgreementMenu->activeSelf()) return;
    game.PPpanel->setActive(false);
    if (scene_.ui->SettingActiveBool) scene_.ui->SettingsVoid();
    scene_.pause.panel->setActive(false);
    world_.setPaused(false);
}

void MatchPause::togglePause() {
    if (paused())
        resume();
    else
        pause();
}

bool MatchPause::takePress(platform::Vec2 screenPoint, platform::Vec2 screenSize) {
    const platform::GameObject& button = *scene_.pause.button;
    // A button hidden through a parent counts as hidden too, and then the press is left to the
    // game.
    if (paused() || !scene_.canvas || !button.activeInHierarchy()) return false;
    const platform::Vec2 at = scene_.canvas->screenToCanvas(screenPoint, screenSize);
    if (!platform::canvasRectOf(button).contains(at)) return false;
    pause();
    return true;
}

void MatchPause::beforeFrame() { scene_.pause.button->setActive(!paused() && matchInPlay()); }

} // namespace frontend
