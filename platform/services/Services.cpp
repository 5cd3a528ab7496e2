#include "platform/services/Services.h"

#include <cstdio>

namespace platform {

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else out += static_cast<char>(c);
    }
    return out;
}

void Log::line(std::string_view message) {
    lines.push_back(escapeForLog(message));
    if (toStandardError) std::fprintf(stderr, "%s\n", lines.back().c_str());
}

bool Browser::open(std::string_view url) {
    const bool web = url.starts_with("http://") || url.starts_with("https://");
    if (!web) {
        std::fprintf(stderr, "%s\n", escapeForLog("browser: refused to open a non-web address: " + std::string(url)).c_str());
        return false;
    }
    opened.emplace_back(url);
    show(opened.back());
    return true;
}

void Browser::show(const std::string& url) {
    std::fprintf(stderr, "%s\n", escapeForLog("browser: would open " + url).c_str());
}

} // namespace platform
