/*
 * Decodes UTF-8 one character at a time to count or cut text in UTF-16 units. Both the count and
 * the cut step through utf8CharacterLength and treat its 0 as one bad byte, so they agree on
 * length and always move forward.
 */
#include "platform/ui/TextUnits.h"

#include <cstdint>

namespace platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

} // namespace

size_t utf8CharacterLength(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    // The smallest code that needs this many bytes; C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    uint32_t min = 0;
    uint32_t code = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2, min = 0x80, code = lead & 0x1Fu;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, min = 0x800, code = lead & 0x0Fu;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, min = 0x10000, code = lead & 0x07u;
    else
        return 0;
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < min || code > 0x10FFFF || surrogate) return 0;
    return length;
}

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t at = 0; at < utf8.size();) {
        const size_t length = utf8CharacterLength(utf8, at);
        // Four-byte characters lie above U+FFFF and take a surrogate pair.
        units += length == 4 ? 2 : 1;
        at += length == 0 ? 1 : length;
    }
    return units;
}

std::string truncateUtf16Units(std::string_view utf8, size_t units) {
    std::string out;
    size_t used = 0;
    for (size_t at = 0; at < utf8.size();) {
        const size_t length = utf8CharacterLength(utf8, at);
        const size_t need = length == 4 ? 2 : 1;
        // Stops rather than skips, so the result stays a prefix: with one unit left, a two-unit
        // character is dropped whole.
        if (used + need > units) break;
        used += need;
        if (length == 0) {
            out += kReplacement;
            at += 1;
        } else {
            out.append(utf8.substr(at, length));
            at += length;
        }
    }
    return out;
}

} // namespace platform
