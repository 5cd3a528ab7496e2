// The real executable's command line: help, version, refused options and their exit codes.

#include <gtest/gtest.h>

#include "app/support/RunBinary.h"

namespace {

using apptest::runBinary;

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    const apptest::Ran help = runBinary({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--autoplay", "--stages", "--seed", "--save", "--screenshot",
                               "--frames", "--quiet", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const apptest::Ran version = runBinary({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with start position 0 can match only at the very beginning, so this asks whether the
    // output starts with the program's name.
    EXPECT_EQ(version.out.rfind("dodgeball ", 0), 0u) << version.out;
}

TEST(CommandLine, RefusedOptionsExitNonZeroWithAMessage) {
    // Covers an unknown option, options with their value left out, and values that are negative,
    // not a number, only partly a number, or empty.
    const std::vector<std::vector<std::string>> refused = {
        {"--bogus"},      {"--stages"}, {"--stages", "-1"}, {"--stages", "two"},
        {"--seed", "x1"}, {"--save"},   {"--save", ""}, // not the player's own save by another name
    };
    for (const auto& arguments : refused) {
        const apptest::Ran ran = runBinary(arguments);
        EXPECT_EQ(ran.exitCode, 2) << arguments[0];
        EXPECT_NE(ran.err.find("dodgeball: "), std::string::npos) << arguments[0];
        // A refusal is told on the error stream alone, so a script reading the output gets nothing
        // it could take for a result.
        EXPECT_TRUE(ran.out.empty()) << arguments[0];
    }
}

} // namespace
