#pragma once
// Whole numbers read from the command lines and the lab's files: the whole text is the number, with no
// leading space or sign beyond a minus.

#include <charconv>
#include <string>

namespace app {

template <class T> bool parseWholeNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace app
