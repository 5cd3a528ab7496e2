/*
 * Writes log messages and opens web addresses or shipped pages. A message is clipped and then
 * escaped before it reaches standard error, so it stays on one line. Each open call checks its
 * argument first: a good one goes to a virtual show hook, which front ends override, and a bad one
 * is reported through say and answered with false.
 */
#include "platform/services/Services.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "platform/ui/TextUnits.h"

namespace platform {

namespace {

// The buffer holds seven characters and the terminator. The longest form used, a backslash, u and
// four hex digits, takes six, because no code passed here is above 0xffff.
void appendEscaped(std::string& out, const char* form, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, form, value);
    out += escaped;
}

// C1 controls are the two-byte characters U+0080..U+009F; a terminal may act on them like C0 ones.
bool isC1Control(std::string_view character) {
    return character.size() == 2 && static_cast<uint8_t>(character[0]) == 0xC2 &&
           static_cast<uint8_t>(character[1]) < 0xA0;
}

// The code point of one whole UTF-8 character.
unsigned codePoint(std::string_view character) {
    const auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(character[i])); };
    switch (character.size()) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1f) << 6 | (byte(1) & 0x3f);
    case 3:
        return (byte(0) & 0x0f) << 12 | (byte(1) & 0x3f) << 6 | (byte(2) & 0x3f);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3f) << 12 | (byte(2) & 0x3f) << 6 | (byte(3) & 0x3f);
    }
}

// Characters that reorder the rest of a line or end it, while looking like nothing at all.
bool turnsOrBreaksLines(unsigned code) {
    return code == 0x061c || code == 0x200e || code == 0x200f || (code >= 0x202a && code <= 0x202e) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0x2028 || code == 0x2029;
}

// A line longer than this is cut: one message never floods the log.
constexpr size_t kLongestLogLine = 4000;

// http or https in any case, and nothing a command line or a terminal could read as more than one address.
bool isWebAddress(std::string_view url) {
    // Only the address is lowered, so the scheme passed in must already be lower case.
    const auto startsWithScheme = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWithScheme("http://") && !startsWithScheme("https://")) return false;
    // The cast keeps bytes from 0x80 up from comparing as negative where char is signed, which
    // would refuse them.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

} // namespace

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8CharacterLength(text, at);
        const auto byte = static_cast<uint8_t>(text[at]);
        // A byte that starts no whole character is written alone, and reading goes on at the very
        // next byte.
        if (length == 0) {
            appendEscaped(out, "\\x%02x", byte);
            at += 1;
            continue;
        }
        const std::string_view character = text.substr(at, length);
        at += length;
        // Doubling the backslash keeps a typed backslash and n distinct from a real line break,
        // which is written as \n.
        if (byte == '\\')
            out += "\\\\";
        else if (byte == '\n')
            out += "\\n";
        else if (byte == '\t')
            out += "\\t";
        else if (byte == '\r')
            out += "\\r";
        else if (byte < 0x20 || byte == 0x7f)
            appendEscaped(out, "\\x%02x", byte);
        else if (isC1Control(character))
            appendEscaped(out, "\\u%04x", static_cast<uint8_t>(character[1]));
        else if (const unsigned code = codePoint(character); turnsOrBreaksLines(code))
            appendEscaped(out, "\\u%04x", code);
        else
            out += character;
    }
    return out;
}

std::string clipForLog(std::string_view value, size_t longest) {
    if (value.size() <= longest) return std::string(value);
    size_t kept = 0;
    for (size_t length = 0; kept < value.size(); kept += length) {
        // Counting a malformed byte as one keeps the loop moving. With a limit of 200 and 199
        // bytes kept, a two-byte character would reach 201, so the cut falls at 199.
        length = std::max<size_t>(utf8CharacterLength(value, kept), 1);
        if (kept + length > longest) break;
    }
    return std::string(value.substr(0, kept)) + "...[cut: " + std::to_string(value.size()) + " bytes in all]";
}

// Clipping first means the cut cannot split an escape. The escaped line may be longer than the
// limit, as one control byte becomes four characters.
std::string logLine(std::string_view message) { return escapeForLog(clipForLog(message, kLongestLogLine)); }

void Log::line(std::string_view message) {
    if (toStandardError) std::fprintf(stderr, "%s\n", logLine(message).c_str());
}

// The slot is read at each call, and either a missing slot or an empty one falls back to standard
// error.
void Browser::say(std::string_view message) const {
    if (logSlot_ && *logSlot_)
        (*logSlot_)->line(message);
    else
        std::fprintf(stderr, "%s\n", logLine(message).c_str());
}

bool Browser::open(std::string_view url) {
    if (!isWebAddress(url)) {
        // The address is clipped on its own so that a long one cannot push the reason beyond the
        // line's cut.
        say("browser: refused to open \"" + clipForLog(url) +
            "\": only plain http and https addresses are opened");
        return false;
    }
    show(std::string(url));
    return true;
}

namespace {

// The empty test must precede front(). Without slashes or a leading dot, "../a" is refused, while
// "a.b" passes.
bool isPlainFileName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

} // namespace

bool Browser::openShipped(std::string_view fileName) {
    if (!isPlainFileName(fileName)) {
        say("browser: refused to open the game's page \"" + clipForLog(fileName) +
            "\": not a plain file name");
        return false;
    }
    showShipped(std::string(fileName));
    return true;
}

void Browser::show(const std::string& url) { say("browser: would open " + url); }

void Browser::showShipped(const std::string& fileName) {
    say("browser: would open the game's page " + fileName);
}

} // namespace platform
