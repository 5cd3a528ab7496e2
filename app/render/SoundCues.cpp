/*
 * Compares each frame's readout with what was kept from the frame before, so a lasting state
 * sounds once, when it begins, while each happening in the list sounds by itself. The pointer is
 * checked before the frame, against the canvas as the player saw it, and the result is used after
 * the frame, so the two calls must come in pairs.
 */
#include "app/render/SoundCues.h"

#include "platform/services/Services.h"
#include "platform/ui/Ui.h"
#include "scene/GameReadout.h"

namespace render {

using platform::SoundEffect;

// Starting from the canvas's present count keeps earlier refusals from sounding on the first
// frame.
SoundCues::SoundCues(platform::World& world)
    : world_(world), refusals_(world.canvas() ? world.canvas()->refusalCount() : 0) {}

namespace {

// The sound of what happened in a match, if it has one.
std::optional<SoundEffect> soundOf(match::Happening what) {
    switch (what) {
    case match::Happening::BallReleased:
        return SoundEffect::Throw;
    case match::Happening::KnockOut:
        return SoundEffect::Hit;
    case match::Happening::Dodge:
        return SoundEffect::Dodge;
    case match::Happening::Miss:
        return SoundEffect::Miss;
    default:
        return std::nullopt;
    }
}

} // namespace

void SoundCues::beforeFrame(bool releasing, platform::Vec2 pointer, platform::Vec2 screen) {
    // Cleared first, so that an early return cannot leave the last click to sound again.
    buttonReleased_ = false;
    const platform::Canvas* canvas = world_.canvas();
    if (!releasing || !canvas) return;
    const platform::GameObject* under = canvas->widgetAt(canvas->screenToCanvas(pointer, screen));
    const auto* button = under ? under->getComponent<platform::Button>() : nullptr;
    // A button that is not interactable makes no click.
    buttonReleased_ = button && button->interactable();
}

void SoundCues::afterFrame(const scene::Readout& frame) {
    platform::Audio& audio = *world_.services().audio;
    // A refused press sounds its refusal instead of the click of a press that acted.
    const int refusals = world_.canvas() ? world_.canvas()->refusalCount() : 0;
    if (refusals != refusals_)
        audio.play(SoundEffect::Refusal);
    else if (buttonReleased_)
        audio.play(SoundEffect::Button);
    refusals_ = refusals;
    for (const match::Event& event : frame.happened)
        if (const std::optional<SoundEffect> sound = soundOf(event.what)) audio.play(*sound);
    if (frame.litCover && frame.litCover != lit_) audio.play(SoundEffect::RouletteTick);
    // Stored even when null, so the same cover lit again after a pause ticks again.
    lit_ = frame.litCover;
    if (frame.fireShotReady && !fireReady_) audio.play(SoundEffect::FireReady);
    fireReady_ = frame.fireShotReady;
    if (frame.matchWon && !won_) audio.play(SoundEffect::Win);
    if (frame.matchLost && !lost_) audio.play(SoundEffect::Lose);
    // Storing false as well readies the sound for the next match.
    won_ = frame.matchWon;
    lost_ = frame.matchLost;
}

} // namespace render
