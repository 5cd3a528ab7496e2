// The win-progress meter: every won stage (and every boost) is a tenth of the way to opening the next
// garment category; the meter screen animates the step with a burst of pulses.

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/Routines.h"
#include "game/core/StoredProgress.h"
#include "game/menus/Example.h"
#include "game/shop/ShopSupport.h"
#include "game/shop/WardrobeCategories.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Ui.h"

namespace {

constexpr int kClimbSteps = 30;
constexpr float kClimbWait = 0.033f;
constexpr float kWaitBeforeClimb = 1.5f;
constexpr int kSelectionPulsesAfterHeavy = 9;
constexpr float kPulseWait = 0.1f;

// A percentage reads as the number followed by " %", in the fewest decimals that still read back as the
// same float; whole values print without a decimal point. (Not std::to_chars: the browser build's standard
// library has no floating-point form of it.)
std::string percentText(float value) {
    std::array<char, 64> digits{};
    for (int decimals = 0;; ++decimals) {
        std::snprintf(digits.data(), digits.size(), "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(digits.data(), nullptr) == value || decimals == 9) break;
    }
    return std::string(digits.data()) + " %";
}

std::string percentText(long value) { return std::to_string(value) + " %"; }

// The category the tenth step opens: its group, its first item (wearing nothing) and its shop buttons.
void openCategory(GameController& gc, const WardrobeCategory& category) {
    platform::KeyValueStore& store = shop::store(gc);
    gc.UnlockerCategoryGroup.at(static_cast<size_t>(category.group)) = 1;
    store.setInt(stored::key(stored::UnlockerCategoryGroup, category.group), 1);
    (gc.*category.unlockFlags)[0] = 1;
    store.setInt(stored::key(*category.unlockKey, 0), 1);
    shop::setShown((gc.*category.lockCovers)[0], false);
    shop::setShown((gc.*category.itemButtons)[0], true);
    shop::setShown(gc.*category.adsButton, true);
    shop::setShown(gc.*category.randomUnlockButton, true);
}

// The meter before the step just taken; one step short of 100 right after a step that opened a category.
float meterBeforeStep(const GameController& gc) {
    const int step = shop::meterStepPercent(gc.economy);
    if (gc.UnlockerInt == 0) return static_cast<float>(100 - step);
    return static_cast<float>(gc.UnlockerInt * step - step);
}

// The climb covers one step in kClimbSteps pieces: 0.333 for the rules' 10 % step, in proportion for another.
float climbStep(const GameController& gc) {
    return 0.333f * (static_cast<float>(shop::meterStepPercent(gc.economy)) / 10.0f);
}

// One step of the meter's climb; the text rounds to whole percents.
void climbOneStep(const GameController& gc, float& value) {
    value += climbStep(gc);
    gc.UnlockSlider->setValue(value);
    gc.SliderValueText->setText(percentText(std::lround(value)));
}

} // namespace

void GameController::UnlockerVoid() {
    if (UnlockerIndex > garments::kGroupCount - 1) return;
    platform::KeyValueStore& store = shop::store(*this);

    UnlockSlider->setValue(static_cast<float>(UnlockerInt * shop::meterStepPercent(economy)));
    ++UnlockerInt;
    store.setInt(stored::UnlockerInt.key, UnlockerInt);

    if (UnlockerInt >= economy.wonStagesPerCategory) {
        // A name the meter list holds that is no garment category opens nothing but still moves on.
        const auto index = static_cast<size_t>(UnlockerIndex);
        const std::string_view name =
            index < UnlockerGroup.size() ? std::string_view(UnlockerGroup[index]) : "";
        for (int group = 0; group < garments::kGroupCount; ++group) {
            const WardrobeCategory& category = shop::garmentCategory(group);
            if (name != category.meterName) continue;
            openCategory(*this, category);
            break;
        }
        ++UnlockerIndex;
        store.setInt(stored::UnlockerIndex.key, UnlockerIndex);
        UnlockerInt = 0;
        store.setInt(stored::UnlockerInt.key, UnlockerInt);
    }
    store.flush();
}

platform::Routine GameController::UnlockNachislenieIE() {
    MainRandomazerBlocker->setActive(true);
    float value = meterBeforeStep(*this);
    SliderValueText->setText(percentText(value));
    co_await platform::Wait{kWaitBeforeClimb};

    if (UnlockerInt == 0) MainMenuAnim->setBool(menuflags::FullUnlock, true);
    startRoutine(routines::game::UnlockVibroIE);
    for (int step = 0; step < kClimbSteps; ++step) {
        climbOneStep(*this, value);
        co_await platform::Wait{kClimbWait};
    }
    MainRandomazerBlocker->setActive(false);
}

platform::Routine GameController::AdsUnlockNachislenieIE() {
    MainRandomazerBlocker->setActive(true);
    startRoutine(routines::game::UnlockVibroIE);
    float value = meterBeforeStep(*this);
    SliderValueText->setText(percentText(value));

    MainMenuAnim->setBool(UnlockerInt == 0 ? menuflags::FullUnlock : menuflags::UnlockBoolBoost, true);
    for (int step = 0; step < kClimbSteps; ++step) {
        climbOneStep(*this, value);
        co_await platform::Wait{kClimbWait};
    }
    MainRandomazerBlocker->setActive(false);
}

platform::Routine GameController::UnlockVibroIE() {
    VibrSc->HeavyVibration();
    co_await platform::Wait{kPulseWait};
    for (int pulse = 0; pulse < kSelectionPulsesAfterHeavy; ++pulse) {
        VibrSc->SelectionVibration();
        co_await platform::Wait{kPulseWait};
    }
}

void GameController::UnlockVoidNoThanks() {
    VibrSc->SelectionVibration();
    MainMenuAnim->setBool(menuflags::StageWinBoolNoThanks, false);
    MainMenuAnim->setBool(menuflags::FullWinBool, false);
    MainMenuAnim->setBool(menuflags::FinalWinBool, false);
    NextLvlVoid();
}
