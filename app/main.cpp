// dodgeball: the one executable. Parses the command line and hands over to a front end.

#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/core/World.h"

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dodgeball: %s\n%s", parsed.error.c_str(), usageText());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("dodgeball %s\n", DODGEBALL_VERSION);
        return 0;
    }
    platform::World world;
    world.startUp();
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60.0f);
    std::printf("dodgeball: the headless world ran %llu frames\n",
                static_cast<unsigned long long>(world.frameCount()));
    return 0;
}
