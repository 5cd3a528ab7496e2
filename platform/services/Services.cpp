#include "platform/services/Services.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "platform/ui/TextUnits.h"

namespace platform {

namespace {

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

// http or https in any case, and nothing a command line or a terminal could read as more than one address.
bool isWebAddress(std::string_view url) {
    const auto startsWithScheme = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWithScheme("http://") && !startsWithScheme("https://")) return false;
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
        if (length == 0) {
            appendEscaped(out, "\\x%02x", byte);
            at += 1;
            continue;
        }
        const std::string_view character = text.substr(at, length);
        at += length;
        if (byte == '\n')
            out += "\\n";
        else if (byte == '\t')
            out += "\\t";
        else if (byte == '\r')
            out += "\\r";
        else if (byte < 0x20 || byte == 0x7f)
            appendEscaped(out, "\\x%02x", byte);
        else if (isC1Control(character))
            appendEscaped(out, "\\u%04x", static_cast<uint8_t>(character[1]));
        else
            out += character;
    }
    return out;
}

void Log::line(std::string_view message) {
    lines.push_back(escapeForLog(message));
    if (toStandardError) std::fprintf(stderr, "%s\n", lines.back().c_str());
}

void Browser::say(std::string_view message) const {
    if (logSlot_ && *logSlot_)
        (*logSlot_)->line(message);
    else
        std::fprintf(stderr, "%s\n", escapeForLog(message).c_str());
}

bool Browser::open(std::string_view url) {
    if (!isWebAddress(url)) {
        say("browser: refused to open \"" + std::string(url) +
            "\": only plain http and https addresses are opened");
        return false;
    }
    opened.emplace_back(url);
    show(opened.back());
    return true;
}

void Browser::show(const std::string& url) { say("browser: would open " + url); }

} // namespace platform
