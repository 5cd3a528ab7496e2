/*
 * Turns one frame's readout into finished results; a stage end without a match end is dropped.
 */
#include "app/headless/ResultWatcher.h"

#include "scene/GameReadout.h"

namespace headless {

Finished finishedIn(const scene::Readout& frame) {
    Finished finished;
    if (!frame.matchEnded) return finished;
    // matchEnded carries the outcome: empty means no end, false a lost match.
    finished.match = MatchEnd{frame.stageName,    frame.gameNumber, *frame.matchEnded,
                              frame.clockSeconds, frame.homeScore,  frame.awayScore};
    if (frame.stageEnded)
        finished.stage = StageEnd{frame.stageName, *frame.stageEnded, frame.coins, frame.level};
    return finished;
}

} // namespace headless
