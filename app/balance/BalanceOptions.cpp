/*
 * Parses the command line of the balance lab into a BalanceOptions. The first word may choose
 * merge or compare; otherwise the arguments describe a study to play. Each argument is then sorted
 * in a fixed order: switches without a value, folders for merge and compare, and last the options
 * that take a value. What a command cannot do without is checked at the end, once everything has
 * been read. The first fault ends the parse with its message in `error`.
 */
#include "app/balance/BalanceOptions.h"

#include <algorithm>

#include "app/Numbers.h"

namespace balance {

namespace {

// Begins with one empty part, so there is always one part more than separators: "weak,strong"
// gives two, "a,,b" gives three with an empty one in the middle, and an empty text gives a single
// empty part.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The error message for --from-level spells this limit out as 40, so the two have to change
// together.
constexpr int kHighestLevel = 40;

} // namespace

// The defaults named in this text are written by hand and have to follow those set at the top of
// parseBalanceOptions.
const char* balanceUsageText() {
    return "Usage: dodgeball balance --out DIR [options]\n"
           "       dodgeball balance merge --out DIR [--replace] SHARD_DIR...\n"
           "       dodgeball balance compare BASE NEW --out DIR [--replace]\n"
           "Plays many seeded careers with the autoplay player and writes their results (matches.csv,\n"
           "stages.csv, careers.csv, study.json) and a report (report.html) into DIR.\n"
           "  --careers N          careers per skill (default 100)\n"
           "  --stages S           finished stages per career (default 100)\n"
           "  --skill NAME[,NAME]  weak, average, strong (default average)\n"
           "  --jobs J             worker threads (default: every core)\n"
           "  --seed N             the study's seed; career K's game follows from it and K (default 1)\n"
           "  --from-level L       start every career at level L, as a career first reaching it by the\n"
           "                       rules (year 2020, Olympic cycle at 4, one won tournament per final\n"
           "                       before L); coins and shop start fresh (default 1: a fresh save)\n"
           "  --data DIR           play with the data files in DIR, each in place of the shipped file of\n"
           "                       its name (tuning.json, levels.json, ...); data/ stays untouched\n"
           "  --levels FILE        play with this levels table instead of data/levels.json\n"
           "  --shard K/N          play only shard K of N (careers whose number % N is K-1); merge the\n"
           "                       shards' folders with `dodgeball balance merge`\n"
           "  --quiet              no progress bar\n"
           "  --replace            write over a study already in DIR (else refused)\n"
           "Ctrl+C stops the study; the careers finished so far are kept and reported, exit 130.\n"
           "Careers that end stuck (no match ended in 30 minutes of play) make it exit 1.\n";
}

ParsedBalanceOptions parseBalanceOptions(const std::vector<std::string>& arguments) {
    ParsedBalanceOptions parsed;
    BalanceOptions& o = parsed.options;
    // The study's defaults are set here, before the arguments are read, so each option only has to
    // overwrite its own.
    o.plan.careers = 100;
    o.plan.stages = 100;
    o.plan.skills = {bot::Skill::Average};
    size_t i = 0;
    // The command word counts only in first place: in "--quiet merge" the word is refused as
    // unexpected.
    if (!arguments.empty() && arguments[0] == "compare") {
        o.compare = true;
        i = 1;
    } else if (!arguments.empty() && arguments[0] == "merge") {
        o.merge = true;
        i = 1;
    }
    // Returns a copy of `parsed` with the message in it, so a caller can write `return fail(...)`
    // in one step.
    auto fail = [&parsed](const std::string& message) {
        parsed.error = message;
        return parsed;
    };
    for (; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // These three switches are dealt with before the line that fetches a value; a new switch
        // placed below it would swallow the argument after it.
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (a == "--replace") {
            o.replace = true;
            continue;
        }
        // rfind with position 0 looks at the start of the text only, so this asks whether the
        // argument does not begin with "--". Folders keep the order they were given in, which
        // compare relies on.
        if ((o.merge || o.compare) && a.rfind("--", 0) != 0) {
            o.shardDirs.push_back(a);
            continue;
        }
        if (a.rfind("--", 0) != 0) return fail("unexpected '" + a + "'");
        // The value is fetched before the name is looked at, so an unknown option at the very end
        // is reported as needing a value.
        if (i + 1 >= arguments.size()) return fail(a + " needs a value");
        const std::string& v = arguments[++i];
        // Writes to `into` only when the number is accepted: "--careers 0" is refused and leaves
        // the 100 in place. An upper limit is up to the caller, after the call.
        const auto positive = [&](int& into, int least) -> bool {
            int n = 0;
            if (!app::parseWholeNumber(v, n) || n < least) return false;
            into = n;
            return true;
        };
        // Stands before the test for merge and compare because it is the one option with a value
        // that they take too.
        if (a == "--out") {
            o.outDir = v;
        } else if (o.merge || o.compare) {
            return fail(std::string(o.merge ? "merge takes only --out and the shards' folders"
                                            : "compare takes only the two studies' folders and --out") +
                        ", not " + a);
        } else if (a == "--careers") {
            if (!positive(o.plan.careers, 1) || o.plan.careers > kMostCareers)
                return fail("--careers needs a whole number from 1 to " + std::to_string(kMostCareers) +
                            ", not '" + v + "'");
        } else if (a == "--stages") {
            if (!positive(o.plan.stages, 1))
                return fail("--stages needs a whole number of 1 or more, not '" + v + "'");
        } else if (a == "--jobs") {
            int n = 0;
            if (!positive(n, 1)) return fail("--jobs needs a whole number of 1 or more, not '" + v + "'");
            o.jobs = n;
        } else if (a == "--seed") {
            if (!app::parseWholeNumber(v, o.plan.seed))
                return fail("--seed needs a whole number, not '" + v + "'");
        } else if (a == "--from-level") {
            if (!positive(o.plan.fromLevel, 1) || o.plan.fromLevel > kHighestLevel)
                return fail("--from-level needs a level from 1 to 40, not '" + v + "'");
        } else if (a == "--levels") {
            o.levelsFile = v;
        } else if (a == "--data") {
            o.dataDir = v;
        } else if (a == "--skill") {
            // Drops the default, so "--skill weak" plays weak alone. A second --skill likewise
            // replaces the first one's list instead of adding to it.
            o.plan.skills.clear();
            for (const std::string& name : splitAt(v, ',')) {
                const std::optional<bot::Skill> skill = bot::skillNamed(name);
                if (!skill) return fail("--skill: no skill '" + name + "' (weak, average, strong)");
                if (std::find(o.plan.skills.begin(), o.plan.skills.end(), *skill) != o.plan.skills.end())
                    return fail("--skill: '" + name + "' is named twice");
                o.plan.skills.push_back(*skill);
            }
        } else if (a == "--shard") {
            const std::vector<std::string> parts = splitAt(v, '/');
            int k = 0, n = 0;
            // The number of parts is tested first, so parts[1] is read only when it exists; "3"
            // and "1/2/3" are both refused.
            if (parts.size() != 2 || !app::parseWholeNumber(parts[0], k) ||
                !app::parseWholeNumber(parts[1], n) || n < 1 || k < 1 || k > n)
                return fail("--shard needs K/N with 1 <= K <= N, not '" + v + "'");
            // Counted from 1 on the command line and from 0 in the plan: "2/4" becomes index 1 of
            // 4, which plays careers 1, 5, 9 and so on.
            o.plan.shardIndex = k - 1;
            o.plan.shardCount = n;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Leaves before the checks below, so that help can be asked for without --out.
    if (o.help) return parsed;
    if (o.outDir.empty()) return fail("--out DIR is needed: the folder the results go into");
    if (o.merge && o.shardDirs.empty()) return fail("merge needs the shards' folders");
    if (o.compare && o.shardDirs.size() != 2) return fail("compare needs two studies' folders: BASE NEW");
    return parsed;
}

} // namespace balance
