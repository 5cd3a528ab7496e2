// The window and the progress file: a save in use or a window that cannot open stop the game with the
// reason, and while saving fails the window says that progress is not being saved.

#include "desktop/support/DesktopFixture.h"

#if defined(DODGEBALL_WITH_DESKTOP)

#include <sqlite3.h>

#include <filesystem>

#include "app/support/RunBinary.h"
#include "app/support/SaveFile.h"
#include "game/core/StoredProgress.h"
#include "platform/services/Services.h"
#include "platform/store/SqliteStore.h"

namespace {

using desktoptest::DesktopTest;

// The window options with a limit of 30 seconds in place of the default 120, so that a window that
// hangs ends its test sooner.
apptest::RunOptions windowRun() {
    apptest::RunOptions options = apptest::windowRunOptions();
    options.giveUpAfterSeconds = 30;
    return options;
}

TEST_F(DesktopTest, ASaveInUseShowsAMessageScreenInsteadOfTheGame) {
    apptest::ScratchFolder folder;
    const std::string path = folder.file("p.db");
    // Holds the save open in this process until the test ends, so the child finds it taken. The
    // check on onDisk makes sure that it is the file that is held.
    platform::SqliteStore running(path);
    ASSERT_TRUE(running.onDisk());
    const std::string shot = folder.file("shot.png");
    const apptest::Ran ran =
        apptest::runBinary({"--screenshot", shot, "--frames", "2", "--save", path}, windowRun());
    EXPECT_EQ(ran.exitCode, 1) << "signal " << ran.killedBy << ": " << ran.err;
    EXPECT_NE(ran.err.find("this progress file is in use by another running game"), std::string::npos)
        << ran.err;
    EXPECT_TRUE(std::filesystem::exists(shot)) << "the message was drawn in the window";
}

TEST_F(DesktopTest, AWindowThatCannotOpenIsAnErrorNotAFallBack) {
    apptest::ScratchFolder folder;
    apptest::RunOptions options = windowRun();
    options.environment.emplace_back("DISPLAY", ":4242"); // no such display
    // An empty value unsets the variable, so that SDL cannot reach a screen through Wayland
    // instead.
    options.environment.emplace_back("WAYLAND_DISPLAY", "");
    const apptest::Ran ran = apptest::runBinary({"--stages", "1", "--save", folder.file("p.db")}, options);
    EXPECT_EQ(ran.exitCode, 1) << ran.err;
    EXPECT_NE(ran.err.find("the window could not be opened"), std::string::npos) << ran.err;
    EXPECT_TRUE(ran.out.empty()) << "nobody played headless instead";
    EXPECT_FALSE(std::filesystem::exists(folder.file("p.db"))) << "no progress file was touched";
}

TEST_F(DesktopTest, TheAutoplayPlayerInAWindowLeavesThePlayersProgressAlone) {
    apptest::ScratchFolder folder;
    apptest::RunOptions options = windowRun();
    // No --save is given, so the program would use its default data folder. This variable places
    // that folder inside the scratch folder, where a `dodgeball` entry would show that the
    // progress had been touched.
    options.environment.emplace_back("XDG_DATA_HOME", folder.path());
    const apptest::Ran ran = apptest::runBinary(
        {"--autoplay", "--screenshot", folder.file("shot.png"), "--frames", "30"}, options);
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_NE(ran.err.find("demonstration"), std::string::npos) << ran.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("dodgeball"))) << "no progress file was made or opened";
}

TEST_F(DesktopTest, WhileSavingFailsTheWindowSaysSo) {
    apptest::ScratchFolder folder;
    const std::string path = folder.file("p.db");
    // The game is built by hand here because the test needs a store on disk that it can make fail.
    // Ownership moves into the game below, but the object itself stays where it is, so `saved` can
    // be used for as long as the game lives.
    auto owned = std::make_unique<platform::SqliteStore>(path);
    platform::SqliteStore& saved = *owned;
    saved.setInt(stored::AgreementInt.key, 1);
    // The trigger created further down needs the prefs table, so this first save has to reach the
    // file.
    ASSERT_TRUE(saved.flush());
    desktop::WindowSettings settings;
    settings.vsync = false;
    window = std::make_unique<desktop::Window>(settings);
    game = std::make_unique<desktop::DesktopGame>(*window, *data, std::move(owned), 7, false);
    game->watchSaving([&saved] { return saved.saving(); });
    game->world().services().log->toStandardError = false;

    const auto topBandIsRed = [&](const std::string& moment) {
        int width = 0, height = 0;
        const std::vector<uint8_t> rgb = picture("save-notice-" + moment, width, height);
        // The sample is in row 8, an eighth of the width from the left. At a width of 540 that is
        // pixel 8 * 540 + 67 = 4387, whose red byte is at 13161.
        const size_t centre =
            (static_cast<size_t>(8) * static_cast<size_t>(width) + static_cast<size_t>(width) / 8) * 3;
        return rgb[centre] > 120 && rgb[centre + 1] < 60 && rgb[centre + 2] < 60;
    };
    play(2, true);
    EXPECT_FALSE(topBandIsRed("saving"));

    // Another program makes every save fail, as a full disk would.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  db, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'full'); END",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The trigger aborts any insert into prefs, so this new value cannot be written and the flush
    // has to report the failure.
    saved.setInt("Lvl", 2);
    EXPECT_FALSE(saved.flush());
    // No frame is played between the failed flush and this picture, so drawing alone has to bring
    // up the notice.
    EXPECT_TRUE(topBandIsRed("failing")) << "progress is not being saved, and the window shows it";

    sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // No value is set again: with the trigger gone, a plain flush has to succeed and clear the
    // notice.
    EXPECT_TRUE(saved.flush());
    EXPECT_FALSE(topBandIsRed("saving-again")) << "the notice goes once saving works again";
}

} // namespace

#endif
