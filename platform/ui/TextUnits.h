#pragma once
// Counting and cutting UTF-8 text in UTF-16 code units ("text units"), never splitting a character.
// Bytes that are not valid UTF-8 count as one replacement character (U+FFFD, one unit) each.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The length in bytes of the well-formed UTF-8 character starting at byte `at`; 0 when the bytes there are
// not one (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t utf8CharacterLength(std::string_view text, size_t at);

size_t utf16Length(std::string_view utf8);                           // units the text takes in UTF-16
std::string truncateUtf16Units(std::string_view utf8, size_t units); // the longest prefix within `units`;
                                                                     // invalid bytes become U+FFFD
} // namespace platform
