// The code digest in a replay's build id, made by the build's own script: it is the digest of the sources
// this program was built from; a change to the code that decides a seeded game changes it, and a change to
// the rest (drawing, the window, the page, the autoplay player, tests) keeps it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/replay/BuildId.h"
#include "app/replay/RecordingFile.h"
#include "app/support/RunBinary.h"
#include "app/support/SaveFile.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The digest the build's script makes of the code under `sources`, or "" (with the failure reported).
std::string digestOf(const fs::path& sources) {
    const apptest::ScratchFolder out;
    const std::string made = out.file("CodeDigest.cpp");
    const apptest::Ran ran =
        apptest::runProgram(DODGEBALL_CMAKE, {"-DSOURCE_DIR=" + sources.string(), "-DOUTPUT=" + made, "-P",
                                              std::string(DODGEBALL_SOURCE_DIR) + "/cmake/CodeDigest.cmake"});
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    const std::string text = readText(made);
    const size_t at = text.find("return \"");
    const std::string digest = at == std::string::npos ? "" : text.substr(at + 8, 16);
    if (digest.size() != 16 || digest.find_first_not_of("0123456789abcdef") != std::string::npos ||
        text.compare(at + 24, 2, "\";") != 0) {
        ADD_FAILURE() << "no digest in what the script wrote:\n" << text;
        return {};
    }
    return digest;
}

// A copy of the game's sources: the code that is hashed and code beside it that is not.
void copySources(const fs::path& to) {
    for (const char* folder : {"platform", "game", "scene", "app", "tests/app"}) {
        fs::create_directories((to / folder).parent_path());
        fs::copy(fs::path(DODGEBALL_SOURCE_DIR) / folder, to / folder, fs::copy_options::recursive);
    }
}

// The C++ sources under `folder`, in name order.
std::vector<fs::path> sourcesUnder(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".cpp") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(CodeDigest, TheBuiltDigestIsTheDigestOfTheSourcesItWasBuiltFrom) {
    ASSERT_EQ(digestOf(DODGEBALL_SOURCE_DIR), replay::codeDigest())
        << "the build did not make the digest again after the code changed";
    const apptest::ScratchFolder scratch;
    copySources(scratch.path());
    EXPECT_EQ(digestOf(scratch.path()), replay::codeDigest()) << "the same files elsewhere are the same code";
    EXPECT_NE(replay::thisBuildId().find(std::string("+code.") + replay::codeDigest() + ".data."),
              std::string::npos)
        << replay::thisBuildId();
}

enum class Edit {
    TouchComment, // a comment added at the end of the folder's first source
    AddSource,    // a new source in the folder
    RenameSource, // the folder's first source under another name, its bytes unchanged
    RemoveSource,
    MoveLine, // the first source's last line moved to the start of the second: the same bytes in order
    AddNotes, // a file that is not code
};

void apply(Edit edit, const fs::path& folder) {
    const std::vector<fs::path> sources = sourcesUnder(folder);
    ASSERT_FALSE(sources.empty()) << folder;
    const fs::path& first = sources[0];
    switch (edit) {
    case Edit::TouchComment:
        writeText(first, readText(first) + "// touched\n");
        return;
    case Edit::AddSource:
        writeText(folder / "Added.cpp", "// a new file\n");
        return;
    case Edit::RenameSource:
        fs::rename(first, first.parent_path() / ("Renamed" + first.filename().string()));
        return;
    case Edit::RemoveSource:
        fs::remove(first);
        return;
    case Edit::MoveLine: {
        ASSERT_GE(sources.size(), 2u) << folder;
        const std::string text = readText(first);
        ASSERT_TRUE(text.size() > 1 && text.back() == '\n');
        const size_t lastLine = text.find_last_of('\n', text.size() - 2) + 1;
        writeText(first, text.substr(0, lastLine));
        writeText(sources[1], text.substr(lastLine) + readText(sources[1]));
        return;
    }
    case Edit::AddNotes:
        writeText(folder / "notes.txt", "what we tried\n");
        return;
    }
}

TEST(CodeDigest, ChangesToTheCodeThatDecidesAGameChangeItAndOthersKeepIt) {
    const struct {
        const char* folder;
        Edit edit;
        bool changes;
    } cases[] = {
        // What runs inside the world's frame, and what a replay itself runs.
        {"platform", Edit::TouchComment, true},
        {"game", Edit::TouchComment, true},
        {"scene", Edit::TouchComment, true},
        {"app/replay", Edit::TouchComment, true},
        {"app/frontend", Edit::TouchComment, true},
        {"app/headless", Edit::TouchComment, true},
        {"game", Edit::AddSource, true},
        {"game", Edit::RenameSource, true},
        {"game", Edit::RemoveSource, true},
        {"game", Edit::MoveLine, true},
        // What reaches the game only as the input a recording keeps, or not at all.
        {"app/render", Edit::TouchComment, false},
        {"app/desktop", Edit::TouchComment, false},
        {"app/web", Edit::TouchComment, false},
        {"app/bot", Edit::TouchComment, false},
        {"app/balance", Edit::TouchComment, false},
        {"tests/app", Edit::AddSource, false},
        {"game", Edit::AddNotes, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + ", edit " + std::to_string(static_cast<int>(c.edit)));
        const apptest::ScratchFolder scratch;
        copySources(scratch.path());
        const std::string before = digestOf(scratch.path());
        apply(c.edit, fs::path(scratch.path()) / c.folder);
        const std::string after = digestOf(scratch.path());
        ASSERT_FALSE(before.empty());
        if (c.changes)
            EXPECT_NE(after, before);
        else
            EXPECT_EQ(after, before);
    }
}

} // namespace
