#pragma once
// What the page's own event handlers need from the game. A browser lets a page focus a text field (which
// brings up a phone's keyboard) or open a tab only inside the touch's own handler, while the game sees the
// press a frame later; so the handler asks here what lies under the finger and acts at once, and the game
// then does its part through the ordinary pointer path.

#include <string_view>

namespace desktop {
class DesktopGame;
}

namespace web {

enum class Gesture { None = 0, TextField = 1, OpensPage = 2 };

// What a press at this drawable-pixel point would reach in the game as it is now.
Gesture gestureAt(desktop::DesktopGame& game, float x, float y);
// Text typed into the page's hidden field: handed to the game as the keyboard's text, whole characters.
void typeText(std::string_view utf8);
// The word a composing keyboard holds, shown until it is committed (empty: nothing composed).
void composeText(std::string_view utf8);
enum class EditKey { Backspace, Enter };
void pressEditKey(EditKey key);

} // namespace web
