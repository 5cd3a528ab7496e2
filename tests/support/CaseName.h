#pragma once
// A parameterised case's name in test listings, from the case's own description: its words joined, each
// starting with a capital, letters and digits only ("a 1/4 stage goes back" gives "A14StageGoesBack").

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string caseName(std::string_view description) {
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
        wordStart = false;
    }
    return name;
}

} // namespace testsupport
