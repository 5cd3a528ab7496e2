/*
 * Runs the three commands of the balance lab: play a study, merge shards into one, or compare two.
 * Each reads and checks its input before it touches the output folder, so bad data or a damaged
 * shard leaves nothing behind there. Playing and merging then go the same way: result rows first,
 * the study file next, the report last, and a check for stuck careers to settle the exit code.
 * Faults end as a line on `err` and a number that runBalance returns.
 */
#include "app/balance/Balance.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

#include "app/balance/BalanceOptions.h"
#include "app/balance/Compare.h"
#include "app/balance/Merge.h"
#include "app/balance/ProgressBar.h"
#include "app/balance/Report.h"
#include "app/balance/Results.h"
#include "app/balance/StudyFile.h"
#include "app/headless/StopSignal.h"
#include "app/replay/RecordingFile.h"
#include "scene/SceneData.h"

namespace balance {

namespace {

// As a shell reports a run ended by Ctrl+C.
constexpr int kStoppedExit = 130;

// hardware_concurrency() may return 0 when the count is not known, and a study needs at least one
// thread.
int defaultThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Parent folders are made as well, and a folder that is already there is no failure.
bool makeFolder(const std::string& dir, std::ostream& err) {
    std::error_code failed;
    std::filesystem::create_directories(dir, failed);
    if (failed) {
        err << "dodgeball: the folder " << dir << " cannot be made: " << failed.message() << "\n";
        return false;
    }
    return true;
}

// writeReport is given nothing but the folder, so both callers write the rows and the study file
// before they come here.
bool report(const std::string& dir, std::ostream& err) {
    try {
        writeReport(dir);
        return true;
    } catch (const std::exception& fault) {
        err << "dodgeball: the report cannot be written: " << fault.what() << "\n";
        return false;
    }
}

// A folder that already holds a study is not written over unless asked: a mistyped --out would lose one.
bool mayWriteInto(const BalanceOptions& options, std::ostream& err) {
    if (options.replace) return true;
    // One of these files is enough to refuse, so what is left of a study that broke off counts as
    // well.
    for (const char* file : {kStudyFile, kMatchesFile, kStagesFile, kCareersFile, kReportFile}) {
        // With an error code, exists() does not throw; a folder that is not there yet simply holds
        // none of the files.
        std::error_code failure;
        if (std::filesystem::exists(options.outDir + "/" + file, failure)) {
            err << "dodgeball: " << options.outDir << " already holds a study (" << file
                << "); give --replace to write over it, or another --out\n";
            return false;
        }
    }
    return true;
}

// Careers that ended stuck mean data the game cannot play: the study is no answer, whatever it shows.
bool saidStuck(const std::vector<CareerRow>& stuck, int careers, std::ostream& err) {
    // The result is what the callers turn into exit code 1; an empty list says nothing and leaves
    // their code alone.
    if (stuck.empty()) return false;
    const CareerRow& first = stuck.front();
    err << "dodgeball: no match has ended in " << kLongestMatchSeconds / 60.0 << " minutes of play in "
        << stuck.size() << " of " << careers << " careers; the game is stuck at level " << first.finalLevel
        << " (career " << first.career << ", " << first.skill << ", first)\n";
    return true;
}

// The digest is taken from the text in memory, so the study file tells what was really played even
// if a data file changes on disk during the run.
std::vector<PlayedFile> playedFiles(const scene::SceneDataTexts& texts) {
    std::vector<PlayedFile> files;
    for (const scene::DataText* file : texts.files())
        files.push_back({file->name, file->path, digestOf(file->text)});
    return files;
}

int playStudy(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    scene::SceneDataTexts texts;
    std::unique_ptr<scene::SceneData> data;
    try {
        texts = scene::readSceneDataTexts(DODGEBALL_DATA_DIR, options.levelsFile, options.dataDir);
        data = std::make_unique<scene::SceneData>(scene::parseSceneData(texts));
    } catch (const std::exception& refused) {
        err << "dodgeball: the scene data cannot be played:\n" << refused.what() << "\n";
        return 1;
    }
    // The order matters: a refused folder must not be touched, and || stops before makeFolder when
    // mayWriteInto says no.
    if (!mayWriteInto(options, err) || !makeFolder(options.outDir, err)) return 1;
    ResultFiles files(options.outDir);
    if (!files.good()) {
        err << "dodgeball: the results cannot be written into " << options.outDir << "\n";
        return 1;
    }
    const int threads = options.jobs.value_or(defaultThreads());
    // Set up before the first career, so that a stop signal reaches the study through stopAsked
    // and the careers finished by then still get their files and report.
    headless::catchStopSignals();
    ProgressBar bar(err, isatty(STDERR_FILENO) != 0);
    StudyWatch watch;
    watch.stopAsked = [] { return headless::stopRequested(); };
    // The callback holds a reference to `bar`, which is declared before `watch` and so outlives
    // it. With --quiet the callback stays unset.
    if (!options.quiet) watch.progress = [&bar](int done, int total) { bar.show(done, total); };
    const auto start = std::chrono::steady_clock::now();
    const StudyOutcome outcome = runStudy(*data, options.plan, threads, files, watch);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bar.finish();
    // The check before the run covers the start only; a disk that fills up in the middle of the
    // study shows here.
    if (!files.good()) {
        err << "dodgeball: the results could not all be written into " << options.outDir << "\n";
        return 1;
    }
    // The values are matched to StudyInfo's fields by position, so a field added or moved there
    // has to be followed here.
    StudyInfo info{options.plan,  replay::buildIdOf(texts), playedFiles(texts), data->economy, outcome.done,
                   outcome.total, outcome.stopped};
    try {
        writeStudyInfo(options.outDir, info);
    } catch (const std::exception& fault) {
        err << "dodgeball: " << fault.what() << "\n";
        return 1;
    }
    if (!report(options.outDir, err)) return 1;
    if (outcome.stopped)
        out << "balance: stopped; " << outcome.done << " of " << outcome.total << " careers kept\n";
    out << "balance: " << outcome.done << (outcome.done == 1 ? " career in " : " careers in ")
        << durationText(seconds) << " on " << outcome.threads
        << (outcome.threads == 1 ? " thread" : " threads") << "; results and report in " << options.outDir
        << "/" << kReportFile << "\n";
    // Tested before the stop, so a study that was stopped and also has stuck careers exits with 1,
    // not 130.
    if (saidStuck(outcome.stuck, outcome.done, err)) return 1;
    // A job runner must not take a stopped shard for a finished one.
    return outcome.stopped ? kStoppedExit : 0;
}

// Runs `read` over the studies' folders: 0 when it read them, else the line that says why and the exit
// code, 2 for a damaged shard and 1 for any other failure.
template <class Read> int readStudies(Read read, std::ostream& err) {
    // Handlers are tried in the order they stand, so ShardDamaged comes before the general one to
    // keep its own exit code.
    try {
        read();
        return 0;
    } catch (const ShardDamaged& fault) {
        err << "dodgeball: " << fault.what() << "\n";
        return 2;
    } catch (const std::exception& fault) {
        err << "dodgeball: " << fault.what() << "\n";
        return 1;
    }
}

// The shards' rows, career by career in the order a single run writes them.
int mergeStudy(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    // Declared outside the lambda, which fills it by reference; it is used only when readStudies
    // returned 0.
    MergedStudy merged;
    if (const int failed = readStudies(
            [&] {
                std::vector<Shard> shards;
                for (const std::string& dir : options.shardDirs)
                    shards.push_back(readShard(dir));
                merged = mergeShards(std::move(shards));
            },
            err))
        return failed;
    if (!mayWriteInto(options, err) || !makeFolder(options.outDir, err)) return 1;
    {
        // The block ends this object's life before the study file and the report are written.
        ResultFiles files(options.outDir);
        for (const CareerRecord& record : merged.careers)
            files.write(record);
        if (!files.good()) {
            err << "dodgeball: the results cannot be written into " << options.outDir << "\n";
            return 1;
        }
    }
    try {
        writeStudyInfo(options.outDir, merged.info);
    } catch (const std::exception& fault) {
        err << "dodgeball: " << fault.what() << "\n";
        return 1;
    }
    if (!report(options.outDir, err)) return 1;
    out << "balance: merged " << options.shardDirs.size() << " shards, " << merged.info.done
        << " careers; results and report in " << options.outDir << "/" << kReportFile << "\n";
    // There is no StudyOutcome after a merge, so the stuck careers are collected again from the
    // merged rows. Code 130 does not occur here, even if a shard came from a stopped run.
    std::vector<CareerRow> stuck;
    for (const CareerRecord& record : merged.careers)
        if (record.career.end == CareerEnd::Stuck) stuck.push_back(record.career);
    return saidStuck(stuck, merged.info.done, err) ? 1 : 0;
}

int compareStudies(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    std::string text;
    // Both indexes exist because parseBalanceOptions refuses a compare with any number of folders
    // but two. [0] is the base, [1] the new study.
    if (const int failed = readStudies(
            [&] { text = compareJson(readShard(options.shardDirs[0]), readShard(options.shardDirs[1])); },
            err))
        return failed;
    // Only the comparison's own two files are looked for, so a comparison can go into a folder
    // that holds a study without --replace.
    if (!options.replace)
        for (const char* file : {kCompareFile, kComparePage})
            if (std::filesystem::exists(options.outDir + "/" + file)) {
                err << "dodgeball: " << options.outDir << " already holds a comparison (" << file
                    << "); give --replace to write over it, or another --out\n";
                return 1;
            }
    if (!makeFolder(options.outDir, err)) return 1;
    std::ofstream json(options.outDir + "/" + kCompareFile, std::ios::binary);
    // The same JSON text goes into the file and into the page, so the two cannot differ.
    json << text << "\n";
    std::ofstream page(options.outDir + "/" + kComparePage, std::ios::binary);
    page << comparePage(text);
    if (!json || !page) {
        err << "dodgeball: the comparison cannot be written into " << options.outDir << "\n";
        return 1;
    }
    out << "balance: " << options.shardDirs[1] << " against " << options.shardDirs[0] << " in "
        << options.outDir << "/" << kComparePage << "\n";
    return 0;
}

} // namespace

int runBalance(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const ParsedBalanceOptions parsed = parseBalanceOptions(arguments);
    // Errors come before help: "--help --bogus x" ends with 2 and the usage on `err`, while a
    // plain "--help" prints it on `out` and ends with 0.
    if (!parsed.error.empty()) {
        err << "dodgeball balance: " << parsed.error << "\n" << balanceUsageText();
        return 2;
    }
    if (parsed.options.help) {
        out << balanceUsageText();
        return 0;
    }
    // `compare` and `merge` are never both set, since the parser takes them from the one first
    // word.
    if (parsed.options.compare) return compareStudies(parsed.options, out, err);
    return parsed.options.merge ? mergeStudy(parsed.options, out, err) : playStudy(parsed.options, out, err);
}

} // namespace balance
