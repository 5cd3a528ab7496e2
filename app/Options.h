#pragma once
// The command line of `dodgeball`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/Skill.h"

namespace app {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::optional<int> stages;    // quit after this many finished stages
    std::optional<uint64_t> seed; // else from the time
    std::string savePath;         // empty: the window's default place; the bot's memory
    std::string screenshotPath;
    std::optional<int> frames;       // with --screenshot: frames to draw first
    std::string recordPath;          // write a replay of the run here
    std::string replayPath;          // play this replay instead of a new run
    std::string dataDir;             // what-if data files, each in place of the shipped one of its name
    std::optional<bot::Skill> skill; // the autoplay player's skill; else average
    int fromLevel = 1;               // above 1: start on the balance lab's starting save of that level
};

struct ParsedOptions {
    Options options;
    std::string error; // non-empty: the command line was not understood
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);
const char* usageText();

} // namespace app
