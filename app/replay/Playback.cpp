/*
 * Feeds recorded input into a world and compares the outcome frame by frame. beforeFrame sets the
 * pointer and replays the frame's events, the world then runs, and afterFrame compares digests and
 * moves on to the next frame; the two must be called in turn around each world frame. Advertising
 * and browser are wrapped at construction, so that what the game does with them during a frame can
 * be held against the events recorded for it. The first difference is stored in the verdict, which
 * also makes finished() true and the later hook calls pass through.
 */
#include "app/replay/Playback.h"

#include <cstdio>

#include "app/frontend/MatchPause.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Ui.h"

namespace replay {

namespace {

std::string seconds(double time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", time);
    return text;
}

} // namespace

// The order matters: a parting outweighs a recording without its end. A replay stopped early
// without a difference gives 0, even if the recording lacks its end, as the missing part was not
// reached.
int Verdict::exitCode() const {
    if (parted) return 3;
    if (!complete && framesPlayed == framesRecorded) return 2;
    return 0;
}

std::string Verdict::describe() const {
    const std::string matched = std::to_string(digestsMatched) + " of " + std::to_string(digestsRecorded);
    if (parted)
        return "replay: the runs part at frame " + std::to_string(parted->frame) + " (game time " +
               seconds(parted->time) + "): " + parted->what + " differ; " + std::to_string(digestsMatched) +
               " digests matched before it";
    if (framesPlayed < framesRecorded)
        return "replay: stopped at frame " + std::to_string(framesPlayed) + " of " +
               std::to_string(framesRecorded) + "; " + matched + " digests matched up to there";
    if (!complete)
        return "replay: the recording stops after frame " + std::to_string(framesRecorded) +
               " without its end (the recorded run was cut off); played to there, " + matched +
               " digests matched";
    return "replay: every digest matched (" + matched + ") over " + std::to_string(framesPlayed) + " frames";
}

std::unique_ptr<platform::MemoryStore> storeFor(const Recording& recording) {
    auto store = std::make_unique<platform::MemoryStore>();
    for (const StoredValue& entry : recording.startingSave) {
        if (const auto* number = std::get_if<int64_t>(&entry.value))
            store->setInt(entry.key, *number);
        else
            store->setString(entry.key, std::get<std::string>(entry.value));
    }
    return store;
}

Playback::Playback(const Recording& recording, platform::World& world, const scene::Scene& scene)
    : recording_(recording), world_(world), digester_(world, scene.ball) {
    // Only a run with a window had a match pause; without one here, a recorded pause or resume
    // counts as a difference.
    if (recording.header.frontEnd != "headless")
        pause_ = std::make_unique<frontend::MatchPause>(world, scene);
    verdict_.framesRecorded = recording.frames.size();
    verdict_.digestsRecorded = recording.checkpoints.size();
    verdict_.complete = recording.complete;
    platform::Services& services = world.services();
    auto advertising = std::make_unique<ReplayedAdvertising>(std::move(services.advertising), [this] {
        // Reading the flag also clears it, so one recorded event answers for one advertisement; if
        // it is still set after the frame, the advertisement was not shown.
        const bool atOnce = atOnceLeft_;
        atOnceLeft_ = false;
        return atOnce;
    });
    // The services take ownership just below, so this raw pointer is kept for completing
    // advertisements later.
    advertising_ = advertising.get();
    services.advertising = std::move(advertising);
    std::unique_ptr<platform::Browser> browser = std::move(services.browser);
    services.setBrowser(
        std::make_unique<TappedBrowser>(std::move(browser), false, [this](const std::string& url) {
            // Pages must open in the recorded order. If A and B were recorded and the game opens B
            // and then A, B goes to the extra pages, A is struck off and B is left over, so
            // afterFrame reports a difference.
            if (!pagesLeft_.empty() && pagesLeft_.front() == url)
                pagesLeft_.erase(pagesLeft_.begin());
            else
                pagesExtra_.push_back(url);
        }));
}

// Defined here because the header only declares MatchPause, and destroying pause_ needs the whole
// type.
Playback::~Playback() = default;

float Playback::nextFrameSeconds() const { return finished() ? 0.0f : recording_.frames[next_].dt; }

// Keeps the first difference and ignores later ones. next_ still points at the frame being played,
// so adding one gives its number counted from 1.
void Playback::part(std::string what) {
    if (verdict_.parted) return;
    verdict_.parted = Parting{next_ + 1, world_.time(), std::move(what)};
}

void Playback::applyPointer(const PointerFrame& recorded) {
    // The calls that leave the pointer in the recorded state when the frame samples it.
    platform::Pointer& pointer = world_.pointer();
    pointer.setScreenSize(recorded.screenSize);
    // Down and up in one frame can happen in two orders, and held tells which: still held at the
    // end means released and then pressed again, not held means pressed and then released. The
    // move after a press takes the pointer from where it was pressed to where the frame ended.
    if (recorded.wentDown && recorded.wentUp && recorded.held) {
        pointer.release(recorded.position);
        pointer.press(recorded.pressPosition);
        pointer.moveTo(recorded.position);
    } else if (recorded.wentDown && recorded.wentUp) {
        pointer.press(recorded.pressPosition);
        pointer.release(recorded.position);
    } else if (recorded.wentDown) {
        pointer.press(recorded.pressPosition);
        pointer.moveTo(recorded.position);
    } else if (recorded.wentUp) {
        pointer.release(recorded.position);
    } else {
        pointer.moveTo(recorded.position);
    }
}

float Playback::beforeFrame(float dt) {
    if (finished()) return dt;
    const Frame& frame = recording_.frames[next_];
    applyPointer(frame.pointer);
    // These three describe a single frame and are filled from its events before the world runs,
    // because advertisements and pages turn up during the frame.
    atOnceLeft_ = false;
    pagesLeft_.clear();
    pagesExtra_.clear();
    platform::Canvas* canvas = world_.canvas();
    platform::InputField* field = canvas ? canvas->focusedField() : nullptr;
    for (const FrameEvent& event : frame.events) {
        switch (event.kind) {
        case EventKind::FieldText:
        case EventKind::EditEnded:
            if (!field) {
                // After a difference the rest of this frame's input is still applied, but
                // afterFrame then returns at once, so the frame is not counted as played.
                part("the input field typed into");
                break;
            }
            if (event.kind == EventKind::FieldText)
                field->setText(event.text);
            else
                field->endEdit();
            break;
        case EventKind::AdvertisementCompleted:
            if (!advertising_->complete()) part("the advertisements shown");
            break;
        case EventKind::AdvertisementAtOnce:
            atOnceLeft_ = true;
            break;
        case EventKind::PageOpened:
            pagesLeft_.push_back(event.text);
            break;
        case EventKind::Paused:
        case EventKind::Resumed:
            // Pausing a paused world or resuming a running one means the runs no longer agree.
            if (!pause_ || world_.paused() == (event.kind == EventKind::Paused)) {
                part("the pauses");
                break;
            }
            if (event.kind == EventKind::Paused)
                pause_->pause();
            else
                pause_->resume();
            break;
        }
    }
    // The window shows its pause button before every frame in which there is a match to pause.
    if (pause_) pause_->beforeFrame();
    // The recorded frame time replaces the caller's, so the world advances by the same steps as in
    // the recorded run.
    return frame.dt;
}

void Playback::afterFrame() {
    if (finished()) return;
    const Frame& frame = recording_.frames[next_];
    const std::vector<Checkpoint>& checkpoints = recording_.checkpoints;
    // Checkpoints name frames from 1 while next_ counts from 0, so the one for frame 1 is compared
    // while next_ is 0. Checkpoints are taken one after another and must be in rising frame order.
    if (checkpoint_ < checkpoints.size() && checkpoints[checkpoint_].frame == next_ + 1) {
        const StateDigest replayed = digester_.full();
        if (replayed == checkpoints[checkpoint_].digest)
            ++verdict_.digestsMatched;
        else
            part(differingParts(checkpoints[checkpoint_].digest, replayed));
        ++checkpoint_;
    }
    if (atOnceLeft_) part("the advertisements shown");
    if (!pagesLeft_.empty() || !pagesExtra_.empty()) part("the pages opened");
    // Comes after the full digest because part() keeps the first wording, and the digest's names
    // the differing parts more closely.
    if (digester_.frameCheck() != frame.check) part("the bodies or the ball");
    // Moves on only after the checks, since part() takes the frame number from next_.
    ++next_;
    verdict_.framesPlayed = next_;
}

} // namespace replay
