// dodgeball: the one executable. Parses the command line and hands over to a front end: the window when
// there is a display to open it on, else the headless game with the autoplay player (on progress kept in
// memory unless --save names a file). A window that cannot be opened on the display there is is an error.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/balance/Balance.h"
#include "app/headless/Headless.h"
#if defined(DODGEBALL_WITH_DESKTOP)
#include "app/desktop/Desktop.h"
#endif

namespace {

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "balance")
        return balance::runBalance(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    const app::ParsedOptions parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dodgeball: %s\n%s", parsed.error.c_str(), app::usageText());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("dodgeball %s\n", DODGEBALL_VERSION);
        return 0;
    }
    if (!options.headless) {
        if (!hasDisplay()) {
            // A replay needs no player: it plays headless, and says only whether it was the same game.
            if (options.replayPath.empty())
                std::fputs("dodgeball: no display; playing headless, the autoplay player plays\n", stderr);
        } else {
#if defined(DODGEBALL_WITH_DESKTOP)
            return desktop::runDesktop(options);
#else
            std::fputs("dodgeball: built without the window; playing headless, the autoplay player plays\n",
                       stderr);
#endif
        }
    }
    return headless::runHeadless(options, std::cout, std::cerr);
}
