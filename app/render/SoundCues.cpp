/*
 * Turns what one frame changed into sounds by comparing the state after it with values kept from
 * the frame before. The constructor takes the starting values, so what already holds for the ball
 * and the effects makes no sound. Each frame then needs two calls: beforeFrame notes whether a
 * release lands on a pressable button, and afterFrame plays that click and looks for the other
 * changes. Each kept value is renewed as it is compared, so a state that lasts sounds once, when
 * it begins.
 */
#include "app/render/SoundCues.h"

#include "game/core/GameController.h"
#include "game/core/UI_Script.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"

namespace render {

using platform::SoundEffect;

SoundCues::SoundCues(platform::World& world, const GameController& game, const platform::GameObject& ball)
    : world_(world), game_(game), ball_(ball) {
    // The effects are gathered only here, so one added to the world later is not watched.
    for (const auto& object : world.objects()) {
        const auto* effect = object->getComponent<platform::ParticleEffect>();
        if (effect && effect->soundCue())
            effects_.push_back({effect, effect->playCount(), *effect->soundCue()});
    }
    wasHeld_ = ball_.transform().parent() != nullptr;
    for (const auto* covers : {&game.SkinButtonBlocker1, &game.SkinButtonBlocker2, &game.SkinButtonBlocker3,
                               &game.SkinButtonBlocker4, &game.SkinButtonBlocker5, &game.SkinButtonBlocker6})
        covers_.insert(covers_.end(), covers->begin(), covers->end());
}

namespace {

// The cover a roulette lights is the one it makes unpressable.
const platform::Button* litCover(const std::vector<const platform::Button*>& covers) {
    for (const platform::Button* cover : covers)
        if (!cover->interactable() && cover->gameObject().activeInHierarchy()) return cover;
    return nullptr;
}

bool fireBarFull(const GameController& game) {
    const platform::Image* bar = game.UISC ? game.UISC->FireIndicator : nullptr;
    return bar && bar->gameObject().activeInHierarchy() && bar->fillAmount() >= 0.999f;
}

} // namespace

// The button is tested before the frame because its handler may disable or hide it during the
// frame.
void SoundCues::beforeFrame(bool releasing, platform::Vec2 pointer, platform::Vec2 screen) {
    buttonReleased_ = false;
    const platform::Canvas* canvas = world_.canvas();
    if (!releasing || !canvas) return;
    const platform::GameObject* under = canvas->widgetAt(canvas->screenToCanvas(pointer, screen));
    const auto* button = under ? under->getComponent<platform::Button>() : nullptr;
    buttonReleased_ = button && button->interactable();
}

void SoundCues::afterFrame() {
    platform::Audio& audio = *world_.services().audio;
    if (buttonReleased_) audio.play(SoundEffect::Button);
    const bool held = ball_.transform().parent() != nullptr;
    if (wasHeld_ && !held) audio.play(SoundEffect::Throw);
    wasHeld_ = held;
    // Counts are compared for inequality, so several plays within one frame give one sound.
    for (Watched& watched : effects_) {
        if (watched.effect->playCount() == watched.playCount) continue;
        watched.playCount = watched.effect->playCount();
        audio.play(watched.sound);
    }
    const platform::Button* lit = litCover(covers_);
    // With no cover lit, lit_ becomes null, so the same cover ticks again when it is lit after a
    // gap.
    if (lit && lit != lit_) audio.play(SoundEffect::RouletteTick);
    lit_ = lit;
    const bool ready = fireBarFull(game_);
    if (ready && !fireReady_) audio.play(SoundEffect::FireReady);
    fireReady_ = ready;
    if (game_.WINBool && !won_) audio.play(SoundEffect::Win);
    if (game_.LoseBool && !lost_) audio.play(SoundEffect::Lose);
    won_ = game_.WINBool;
    lost_ = game_.LoseBool;
}

} // namespace render
