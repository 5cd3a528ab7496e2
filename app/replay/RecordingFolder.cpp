/*
 * Chooses where a new recording goes and makes room for it. newRecordingPath makes the folder,
 * deletes the oldest recordings, then picks a free name; it creates no recording itself. The time
 * in a name has a fixed width, which lets a plain sort stand for age.
 */
#include "app/replay/RecordingFolder.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace replay {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "run-";
constexpr std::string_view kSuffix = ".dbreplay";

bool isRecording(const fs::path& file) {
    const std::string name = file.filename().string();
    // Strictly longer, so at least one character stands between prefix and suffix; other files in
    // the folder are never deleted.
    return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

std::string recordingNameForNow() { return std::string(kPrefix) + timeStamp() + std::string(kSuffix); }

std::string recordingsFolder() {
    return (fs::path(platform::SqliteStore::defaultPath()).parent_path() / "replays").string();
}

std::string newRecordingPath(const std::string& folder, std::string& error, int kept) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure || !fs::is_directory(folder)) {
        error = "the recordings folder " + folder + " cannot be made" +
                (failure ? ": " + failure.message() : std::string());
        return {};
    }
    fs::permissions(folder, fs::perms::owner_all, failure);
    std::vector<fs::path> recordings;
    // A folder that cannot be opened gives an end iterator, so nothing is collected or removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure))
        if (entry.is_regular_file(failure) && isRecording(entry.path())) recordings.push_back(entry.path());
    std::sort(recordings.begin(), recordings.end());
    // One place is left for the new run: with `kept` 10 and 12 recordings found, keepOld is 9 and
    // the loop removes indexes 0 to 2. A `kept` of 0 or less removes all the old ones.
    const size_t keepOld = static_cast<size_t>(std::max(kept - 1, 0));
    for (size_t i = 0; i + keepOld < recordings.size(); ++i)
        fs::remove(recordings[i], failure);
    const std::string name = recordingNameForNow();
    fs::path path = fs::path(folder) / name;
    // Two runs begun within one second: the second gets a number after the time.
    const std::string stem = name.substr(0, name.size() - kSuffix.size());
    for (int n = 2; fs::exists(path, failure); ++n)
        path = fs::path(folder) / (stem + "-" + std::to_string(n) + std::string(kSuffix));
    return path.string();
}

} // namespace replay
