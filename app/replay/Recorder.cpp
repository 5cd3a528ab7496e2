/*
 * Turns the frame loop's calls into replay records. Input is found by comparison: lookAtInput
 * holds the pause state and the focused field against what rememberInput last saw, and notes the
 * differences as events. The wrapped services and the edit listeners add to the same list, which
 * afterFrame writes out with the time step, the pointer and a check. Each world frame has to run
 * between beforeFrame and afterFrame, because inFrame_ and dt_ carry over from one to the other.
 */
#include "app/replay/Recorder.h"

#include "app/replay/ServiceTaps.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

namespace replay {

std::vector<StoredValue> startingSaveOf(const platform::KeyValueStore& store) {
    std::vector<StoredValue> values;
    store.forEachEntry([&values](const std::string& key, const std::variant<int64_t, std::string>& value) {
        values.push_back({key, value});
    });
    return values;
}

Recorder::Recorder(ByteSink& sink, const Header& header, const std::vector<StoredValue>& startingSave,
                   platform::World& world, const BallController* ball)
    : world_(world), writer_(sink, header, startingSave), digester_(world, ball) {
    platform::Services& services = world.services();
    auto advertising =
        std::make_unique<RecordedAdvertising>(std::move(services.advertising), [this](bool atOnce) {
            note(atOnce ? EventKind::AdvertisementAtOnce : EventKind::AdvertisementCompleted);
        });
    // The services own the wrapper after the move below; this pointer is kept for refresh.
    advertising_ = advertising.get();
    services.advertising = std::move(advertising);
    std::unique_ptr<platform::Browser> browser = std::move(services.browser);
    services.setBrowser(std::make_unique<TappedBrowser>(
        std::move(browser), true, [this](const std::string& url) { note(EventKind::PageOpened, url); }));
    // The edit that ends the field's editing is noted when it ends, after the game's own operation: the
    // text it ended with was noted after the event that typed it.
    for (const auto& object : world.objects())
        if (auto* field = object->getComponent<platform::InputField>())
            field->addEndEditListener([this, field] {
                // Skips edits the game ends during a frame, and fields that were not the focused
                // one at the last look.
                if (inFrame_ || field != field_ || !fieldFocused_) return;
                note(EventKind::EditEnded);
                // The game's handling of the edit may have changed the field; a new baseline keeps
                // that from being noted as typing.
                rememberInput();
            });
    rememberInput();
}

Recorder::~Recorder() = default;

void Recorder::note(EventKind kind, std::string text) { events_.push_back({kind, std::move(text)}); }

void Recorder::rememberInput() {
    paused_ = world_.paused();
    platform::Canvas* canvas = world_.canvas();
    field_ = canvas ? canvas->focusedField() : nullptr;
    fieldFocused_ = field_ && field_->isFocused();
    fieldText_ = field_ ? field_->text() : std::string();
}

void Recorder::lookAtInput() {
    if (world_.paused() != paused_) {
        paused_ = world_.paused();
        note(paused_ ? EventKind::Paused : EventKind::Resumed);
    }
    platform::Canvas* canvas = world_.canvas();
    platform::InputField* field = canvas ? canvas->focusedField() : nullptr;
    // The field must have had the focus at the last look too, so a change of focus is not taken
    // for typing. The whole text is noted: "ab" grown to "abc" gives "abc".
    if (field && field == field_ && fieldFocused_ && field->text() != fieldText_) {
        note(EventKind::FieldText, field->text());
        fieldText_ = field->text();
    }
}

void Recorder::afterInput() { lookAtInput(); }

float Recorder::beforeFrame(float dt) {
    lookAtInput();
    advertising_->refresh();
    inFrame_ = true;
    dt_ = dt;
    return dt;
}

void Recorder::afterFrame() {
    inFrame_ = false;
    const platform::Pointer& pointer = world_.pointer();
    Frame frame;
    frame.dt = dt_;
    frame.pointer = {pointer.wentDown(), pointer.wentUp(),        pointer.isHeld(),
                     pointer.position(), pointer.pressPosition(), pointer.screenSize()};
    // Taken after the world's frame, so events raised during it are included.
    frame.events = std::move(events_);
    events_.clear();
    frame.check = digester_.frameCheck();
    writer_.frame(frame);
    // The small margin lets a sum of time steps that lands just under the mark still count.
    if (world_.time() + 1e-9 >= nextCheckpoint_) {
        // A long jump gives one checkpoint, not several: at time 5 with the mark at 2, the mark
        // moves to 4 and then 6.
        while (nextCheckpoint_ <= world_.time() + 1e-9)
            nextCheckpoint_ += kCheckpointSeconds;
        writer_.checkpoint({writer_.frames(), world_.time(), digester_.full()});
        lastCheckpointFrame_ = writer_.frames();
    }
    // What the game itself changed during the frame becomes the baseline, so it isn't noted as
    // input.
    rememberInput();
    if (writer_.bytesWritten() >= kLargestRecording && !writer_.finished()) {
        finish();
        world_.services().log->line("replay: the recording has reached its largest size at frame " +
                                    std::to_string(writer_.frames()) +
                                    "; the rest of the run is not recorded");
    }
}

// A run ends with a digest of its last frame, unless one was just taken.
std::optional<Checkpoint> Recorder::digestNowIfDue() {
    // The last checkpoint's frame starts at 0, so a run without frames gets no digest.
    if (writer_.frames() == lastCheckpointFrame_) return std::nullopt;
    return Checkpoint{writer_.frames(), world_.time(), digester_.full()};
}

void Recorder::finish() {
    if (writer_.finished()) return;
    if (const std::optional<Checkpoint> last = digestNowIfDue()) writer_.checkpoint(*last);
    writer_.finish();
}

// Leaves the checkpoint marks as they are, so the recording's later digests come when they would
// have anyway.
std::vector<uint8_t> Recorder::endingNow() { return writer_.endingNow(digestNowIfDue()); }

} // namespace replay
