#include "game/core/UI_Script.h"

UI_Script::UI_Script() {
    // The result screens' clips call these when their medals come up.
    registerEvent("WinMedalAnim", [this] { WinMedalAnim(); });
    registerEvent("LoseMedalAnim", [this] { LoseMedalAnim(); });
}
