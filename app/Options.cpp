/*
 * Turns the command line of `dodgeball` into an Options value and holds the help text that
 * describes the same options. The parser goes through the arguments once, left to right, and stops
 * at the first one it cannot take, with the reason in ParsedOptions::error. Rules about two
 * options together are checked after the loop, so they hold in whatever order the options were
 * given. A caller has to look at `error` before it uses the options, as they may be half filled.
 */
#include "app/Options.h"

#include "app/Numbers.h"

namespace app {

const char* usageText() {
    return "Usage: dodgeball [options]\n"
           "       dodgeball balance ...   the balance lab: many seeded careers and a report\n"
           "                               (dodgeball balance --help)\n"
           "  --headless           play without a window (the autoplay bot plays)\n"
           "  --autoplay           let the autoplay bot play, also in a window\n"
           "                       (the autoplay bot plays on progress kept in memory for the run\n"
           "                       only, unless --save names a progress file)\n"
           "  --stages N           quit after N finished stages\n"
           "  --seed N             seed of the run's random numbers (same seed and save: same game)\n"
           "  --save PATH          progress file (the window's default: "
           "$XDG_DATA_HOME/dodgeball/progress.db)\n"
           "  --screenshot FILE    write the window's picture to FILE (PNG) and quit\n"
           "  --frames N           frames to draw before the screenshot\n"
           "  --record FILE        write a replay of the run to FILE\n"
           "  --replay FILE        play the replay in FILE back (headless: as fast as it goes) and say "
           "whether\n"
           "                       it was the same game: exit 0, 3 where the runs part, 2 for a bad file\n"
           "  --data DIR           play with the data files in DIR (tuning.json, levels.json, ...), each in\n"
           "                       place of the shipped file of its name: a designer's what-if\n"
           "  --skill NAME         the autoplay player's skill: weak, average (the default), strong\n"
           "  --from-level L       start at level L on the balance lab's starting save (progress in memory)\n"
           "  --quiet              headless: print the summary only\n"
           "  --help               this text\n"
           "  --version            the game's version\n";
}

// An option given twice is no error: the later value replaces the earlier one, so "--stages 3
// --stages 5" stops after 5.
ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Hands out the argument after the option and moves `i` onto it, so the loop's own ++i
        // then lands on the next option. The value is taken as it stands, even if it looks like an
        // option: "--record --quiet" records to a file named "--quiet". Null means `error` is
        // already set and the caller only has to return.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= arguments.size()) {
                parsed.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--stages" || a == "--frames") {
            const std::string* v = value(a.c_str());
            if (!v) return parsed;
            int n = 0;
            // The whole text must be the number, so "12x", "+5" and an empty value are refused, as
            // is one too big for an int. 0 is allowed.
            if (!parseWholeNumber(*v, n) || n < 0) {
                parsed.error = a + " needs a whole number of 0 or more, not '" + *v + "'";
                return parsed;
            }
            (a == "--stages" ? o.stages : o.frames) = n;
        } else if (a == "--skill") {
            const std::string* v = value("--skill");
            if (!v) return parsed;
            o.skill = bot::skillNamed(*v);
            if (!o.skill) {
                parsed.error = "--skill: no skill '" + *v + "' (weak, average, strong)";
                return parsed;
            }
        } else if (a == "--from-level") {
            const std::string* v = value("--from-level");
            if (!v) return parsed;
            // The number is read straight into the option, so after a refused 41 the field holds
            // 41 and only `error` tells that it does not count.
            if (!parseWholeNumber(*v, o.fromLevel) || o.fromLevel < 1 || o.fromLevel > 40) {
                parsed.error = "--from-level needs a level from 1 to 40, not '" + *v + "'";
                return parsed;
            }
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return parsed;
            // Unsigned, so "-1" does not parse, while the full 64-bit range does. The option stays
            // empty when no seed is given, which keeps "--seed 0" apart from no seed at all.
            uint64_t n = 0;
            if (!parseWholeNumber(*v, n)) {
                parsed.error = "--seed needs a whole number, not '" + *v + "'";
                return parsed;
            }
            o.seed = n;
        } else if (a == "--save" || a == "--screenshot" || a == "--record" || a == "--replay" ||
                   a == "--data") {
            const std::string* v = value(a.c_str());
            if (!v) return parsed;
            // An empty file name would quietly mean the player's own save.
            if (a == "--save" && v->empty()) {
                parsed.error = "--save needs a value";
                return parsed;
            }
            // The last arm stands for --screenshot without testing for it, because the condition
            // above lets just these five names in. A new path option needs its name there and an
            // arm here, or its value would land in screenshotPath.
            std::string& path = a == "--save"     ? o.savePath
                                : a == "--record" ? o.recordPath
                                : a == "--replay" ? o.replayPath
                                : a == "--data"   ? o.dataDir
                                                  : o.screenshotPath;
            path = *v;
        } else {
            // Bare words end here too, as this command line has no arguments without an option
            // name.
            parsed.error = "unknown option '" + a + "'";
            return parsed;
        }
    }
    // Level 1 is the default and cannot be told from an option not given, so "--from-level 1
    // --save x" passes. If both this check and the next one fail, the second message replaces this
    // one.
    if (o.fromLevel > 1 && !o.savePath.empty())
        parsed.error = "--from-level starts on a save of its own, in memory: it does not go with --save";
    if (!o.recordPath.empty() && !o.replayPath.empty())
        parsed.error = "--record and --replay do not go together: a replay is already a recording";
    return parsed;
}

} // namespace app
