#pragma once
// The pause of a match, for the front ends with a player at them (the window, the browser): Escape or P,
// the pause button and a lost focus open the pause screen; it resumes or opens the settings panel. There is
// no leaving a match from it, and a pause changes nothing in the game: the world stands still
// (World::setPaused) while the interface stays live, so the settings' switches store at once, paused or not.

#include "platform/core/Math.h"
#include "scene/Scene.h"

namespace frontend {

class MatchPause {
  public:
    MatchPause(platform::World& world, const scene::Scene& scene);

    // A match is being played: its clock runs and it is neither won nor lost.
    bool matchInPlay() const;
    bool paused() const;
    void pause();       // nothing outside a match in play
    void resume();      // closes all the pause opened; not while the consent notice asks
    void togglePause(); // the pause keys
    void focusLost() { pause(); }
    // A press at a screen point, before the game hears of it: true when it was on the pause button and
    // paused the match. Such a press is the front end's alone: passed on, it would also start an aim.
    bool takePress(platform::Vec2 screenPoint, platform::Vec2 screenSize);
    // Before each frame: the pause button shows only while there is a match to pause.
    void beforeFrame();

  private:
    platform::World& world_;
    const scene::Scene& scene_;
};

} // namespace frontend
