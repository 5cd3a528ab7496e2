#include "app/desktop/TextEditing.h"

#include "platform/ui/TextUnits.h"

namespace desktop {

std::string withTyped(std::string_view text, std::string_view typed, size_t maxUnits) {
    std::string cleaned;
    for (size_t at = 0; at < typed.size();) {
        const size_t length = platform::utf8CharacterLength(typed, at);
        if (length == 0) { // not UTF-8: dropped rather than stored as something the player did not type
            ++at;
            continue;
        }
        const unsigned char lead = static_cast<unsigned char>(typed[at]);
        const bool control =
            length == 1 ? (lead < 0x20 || lead == 0x7F)
                        : (length == 2 && lead == 0xC2 && static_cast<unsigned char>(typed[at + 1]) < 0xA0);
        if (!control) cleaned.append(typed.substr(at, length));
        at += length;
    }
    return platform::truncateUtf16Units(std::string(text) + cleaned, maxUnits);
}

std::string withoutLastCharacter(std::string_view text) {
    if (text.empty()) return {};
    // Step back over continuation bytes to the start of the last sequence, if it is a whole one.
    size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && text.size() - start < 4)
        --start;
    if (platform::utf8CharacterLength(text, start) != text.size() - start) start = text.size() - 1;
    return std::string(text.substr(0, start));
}

} // namespace desktop
