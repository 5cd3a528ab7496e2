#include "game/core/UI_Script.h"
#include "game/core/Routines.h"

UI_Script::UI_Script() {
    // The result screens' clips call these when their medals come up.
    registerEvent(animevents::ui::WinMedalAnim, [this] { WinMedalAnim(); });
    registerEvent(animevents::ui::LoseMedalAnim, [this] { LoseMedalAnim(); });
}
