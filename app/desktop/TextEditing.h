#pragma once
// Typing into the focused input field: what the keyboard adds and takes away, in whole characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace desktop {

// The text with `typed` added, as much of it as fits in `maxUnits` UTF-16 units without cutting a character.
// Control characters (a pasted line break, a tab) are left out: a name is one line.
std::string withTyped(std::string_view text, std::string_view typed, size_t maxUnits);
// The text without its last character (a whole UTF-8 sequence; a stray byte counts as one character).
std::string withoutLastCharacter(std::string_view text);

} // namespace desktop
