/*
 * Plays a seeded game over a recording store, watches for the first won stage and returns the
 * first batch flushed from that frame on, with the full contents beside it. The session owns the
 * store, so the reference kept here is valid only while the game lives.
 */
#include "bench/support/WonStageSave.h"

#include <stdexcept>

#include "bench/support/PlayedGame.h"

namespace bench {

WonStageSave captureWonStageSave(uint64_t seed) {
    auto owned = std::make_unique<RecordingStore>();
    owned->setInt("AgreementInt", 1);
    const RecordingStore& store = *owned;
    const std::unique_ptr<headless::GameSession> game = startPlayedGame(seed, std::move(owned));

    constexpr int kHourOfFrames = 60 * 60 * 60;
    bool stageWon = false;
    size_t firstSaveAfterWin = 0;
    for (int frame = 0; frame < kHourOfFrames; ++frame) {
        const size_t flushesBefore = store.flushes().size();
        const headless::Finished finished = game->frame();
        if (!stageWon && finished.stage && finished.stage->won) {
            // The stage's save may come in the very frame its screen rises, or once its meter step ends.
            stageWon = true;
            // Counted before the frame, this is the index of the next batch: with 12 flushes so
            // far, the wanted one is number 12, present once the size reaches 13.
            firstSaveAfterWin = flushesBefore;
        }
        if (stageWon && store.flushes().size() > firstSaveAfterWin) {
            WonStageSave save;
            save.progress = contentsOf(store.values());
            save.changes = store.flushes()[firstSaveAfterWin];
            save.level = static_cast<int>(store.getInt("Lvl"));
            return save;
        }
    }
    throw std::runtime_error("no stage was won and saved within an hour of play");
}

} // namespace bench
