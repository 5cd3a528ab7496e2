#include "app/replay/ServiceTaps.h"

namespace replay {

void RecordedAdvertising::showRewarded(std::function<void()> onReward) {
    const int before = inner_->shown;
    showing_ = true;
    inner_->showRewarded([this, onReward = std::move(onReward)] {
        busy_ = false;
        completed_(showing_);
        onReward();
    });
    showing_ = false;
    shown += inner_->shown - before;
    refresh();
}

void ReplayedAdvertising::showRewarded(std::function<void()> onReward) {
    if (busy_) return; // one advertisement at a time, as every front end's own does
    ++shown;
    if (completesAtOnce_()) {
        onReward();
        return;
    }
    busy_ = true;
    pending_ = std::move(onReward);
    // The front end's own advertisement runs beside it, rewarding nothing, so that the replay shows the
    // countdown the recorded run showed; the reward itself comes when the recording says it did.
    inner_->showRewarded([] {});
}

bool ReplayedAdvertising::complete() {
    if (!pending_) return false;
    busy_ = false;
    const std::function<void()> reward = std::move(pending_);
    pending_ = nullptr;
    reward();
    return true;
}

void TappedBrowser::show(const std::string& url) {
    if (passOn_) inner_->open(url);
    opened_(url);
}

// A page of the game's own is kept by its file name, which no web address is.
void TappedBrowser::showShipped(const std::string& fileName) {
    if (passOn_) inner_->openShipped(fileName);
    opened_(fileName);
}

} // namespace replay
