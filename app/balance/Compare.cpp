/*
 * Turns two whole studies into a comparison, first as JSON text and then as an HTML page.
 * compareJson refuses shards and studies of different shapes, has each side summarised by
 * summaryJson, and pairs the two summaries entry by entry by position; the shape check is what
 * makes that pairing valid. Win rates also pass through differsBeyondChance, so the verdict is
 * stored in the JSON. comparePage works from that text alone, so it needs no rows and computes no
 * statistics, and the helpers above it format single cells. Nothing is kept between calls.
 */
#include "app/balance/Compare.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/balance/Summary.h"

namespace balance {

namespace {

using nlohmann::json;

// Both sides of one rate, with whether they differ beyond chance.
json ratePair(const json& base, const json& changed) {
    // A side with no rate is not an object. The test comes before the lookups of "won" and "n",
    // and the && below stops at it, so such a pair gets beyondChance false instead of a failed
    // lookup.
    const bool both = base.is_object() && changed.is_object();
    return {
        {"base", base},
        {"new", changed},
        {"beyondChance", both && differsBeyondChance(base["won"].get<int>(), base["n"].get<int>(),
                                                     changed["won"].get<int>(), changed["n"].get<int>())}};
}

// Gives the first difference found, or an empty string for equal shapes. Skills are compared in
// order as well, because compareJson matches skill s of one study with skill s of the other. Seeds
// and data files are not part of the shape: two studies may differ in them and still be compared.
std::string shapeDifference(const StudyInfo& a, const StudyInfo& b) {
    if (a.plan.skills != b.plan.skills) return "skills differ";
    if (a.plan.stages != b.plan.stages) return "stages per career differ";
    if (a.plan.fromLevel != b.plan.fromLevel) return "starting levels differ";
    if (a.plan.careers != b.plan.careers) return "careers differ";
    return "";
}

// Needed for text that comes from outside the page, such as folder names and build ids. The input
// is walked once and the output is never rescanned, so the ampersands written here are not escaped
// a second time.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string percentOf(const json& rate) {
    if (!rate.is_object()) return "";
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %% [%.1f&ndash;%.1f] (%d)", 100 * rate["rate"].get<double>(),
                  100 * rate["low"].get<double>(), 100 * rate["high"].get<double>(), rate["n"].get<int>());
    return text;
}

// Same layout in whole numbers: median 12 with quartiles 10 and 15 reads 12 [10–15]. Unlike
// percentOf, a value that is not an object shows as a dash.
std::string medianOf(const json& spread) {
    if (!spread.is_object()) return "&ndash;";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f [%.0f&ndash;%.0f]", spread["median"].get<double>(),
                  spread["q1"].get<double>(), spread["q3"].get<double>());
    return text;
}

// Cells are inserted as they are, because some carry entities of their own. Callers must escape
// outside text before passing it in. Passing "th" as the tag makes a heading row.
std::string row(std::initializer_list<std::string> cells, const char* tag = "td") {
    std::string line = "<tr>";
    for (const std::string& cell : cells)
        line.append("<").append(tag).append(">").append(cell).append("</").append(tag).append(">");
    return line + "</tr>\n";
}

} // namespace

bool differsBeyondChance(int wonA, int playedA, int wonB, int playedB) {
    // Without a match on one side there is no rate to compare, and the divisions below would be by
    // zero.
    if (playedA <= 0 || playedB <= 0) return false;
    const double a = static_cast<double>(wonA) / playedA, b = static_cast<double>(wonB) / playedB;
    const double pooled = static_cast<double>(wonA + wonB) / (playedA + playedB);
    const double spread = std::sqrt(pooled * (1 - pooled) * (1.0 / playedA + 1.0 / playedB));
    // The spread is zero when the pooled rate is 0 or 1, that is when both sides won nothing or
    // everything. The rates are then equal and the answer is false, without dividing by zero.
    if (spread == 0.0) return a != b;
    // The limit is the two-sided 95 % point of the normal distribution; fabs makes the test
    // independent of which study is the base.
    return std::fabs(a - b) / spread > 1.959963984540054;
}

std::string compareJson(const Shard& base, const Shard& changed) {
    // A shard holds just a part of the careers, so its rates would not stand for the study.
    // mergeShards sets shardCount to 1, which lets a merged study through here.
    for (const Shard* study : {&base, &changed})
        if (study->info.plan.shardCount != 1)
            throw CompareRefused(study->dir + " is one shard of a study: merge its shards first");
    if (const std::string difference = shapeDifference(base.info, changed.info); !difference.empty())
        throw CompareRefused(base.dir + " and " + changed.dir +
                             " are studies of different shapes: " + difference);
    // Both sides go through the same summary text, so the figures compared are the ones a study's
    // own summary shows.
    const json a = json::parse(summaryJson(base.info, base.rows));
    const json b = json::parse(summaryJson(changed.info, changed.rows));
    json skills = json::array();
    // Indexing b by a's positions relies on the shape check above. The labels (skill, level,
    // category) are taken from the base side.
    for (size_t s = 0; s < a["skills"].size(); ++s) {
        const json &x = a["skills"][s], &y = b["skills"][s];
        json levels = json::array();
        for (size_t l = 0; l < x["levels"].size(); ++l) {
            const json &p = x["levels"][l], &q = y["levels"][l];
            levels.push_back({{"level", p["level"]},
                              {"stages", ratePair(p["stages"], q["stages"])},
                              {"matches", ratePair(p["matches"], q["matches"])},
                              {"fallBacks", {{"base", p["fallBacks"]}, {"new", q["fallBacks"]}}}});
        }
        json reach = json::array();
        for (size_t r = 0; r < x["reach"].size(); ++r)
            reach.push_back(
                {{"level", x["reach"][r]["level"]}, {"base", x["reach"][r]}, {"new", y["reach"][r]}});
        json meter = json::array();
        for (size_t m = 0; m < x["meter"].size(); ++m)
            meter.push_back(
                {{"category", x["meter"][m]["category"]}, {"base", x["meter"][m]}, {"new", y["meter"][m]}});
        // The last point of the coin curve stands for the whole career. An empty curve becomes
        // null, which comparePage prints as a dash.
        const auto lastCoins = [](const json& skill) {
            return skill["coins"].empty() ? json(nullptr) : skill["coins"].back();
        };
        skills.push_back({{"skill", x["skill"]},
                          {"figures", {{"base", x["figures"]}, {"new", y["figures"]}}},
                          {"stageWins", ratePair(x["figures"]["stageWins"], y["figures"]["stageWins"])},
                          {"matchWins", ratePair(x["figures"]["matchWins"], y["figures"]["matchWins"])},
                          {"levels", levels},
                          {"reach", reach},
                          {"meter", meter},
                          {"coins", {{"base", lastCoins(x)}, {"new", lastCoins(y)}}}});
    }
    // Goes through the base study's files by name and lists those with another digest, or with no
    // counterpart, in the changed study. The list is information for the reader and does not
    // refuse the comparison.
    json dataDiffers = json::array();
    for (const PlayedFile& file : base.info.data) {
        const PlayedFile* other = playedFile(changed.info, file.name);
        if (!other || other->digest != file.digest) dataDiffers.push_back(file.name);
    }
    const auto side = [](const Shard& study, const json& summary) {
        return json{{"dir", study.dir},
                    {"build", study.info.buildId},
                    {"data", summary["study"]["data"]},
                    {"economy", summary["economy"]}};
    };
    return json{
        {"base", side(base, a)}, {"new", side(changed, b)}, {"dataDiffers", dataDiffers}, {"skills", skills}}
        .dump(2);
}

// The text must have the form compareJson writes: malformed JSON throws in parse, but the lookups
// below do not test whether a key is there.
std::string comparePage(const std::string& text) {
    const json c = json::parse(text);
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Balance "
        "studies compared</title>\n<style>\nbody { font-family: \"DejaVu Sans\", sans-serif; margin: "
        "24px auto; max-width: 1280px; color: #222; }\nh2 { border-bottom: 1px solid #ccc; }\ntable "
        "{ border-collapse: collapse; font-size: 12px; margin-bottom: 16px; }\nth, td { padding: 2px "
        "6px; border-bottom: 1px solid #eee; text-align: right; white-space: nowrap; }\nth { "
        "background: #f4f4f4; }\ntd:first-child, th:first-child { text-align: left; }\ntd.beyond { "
        "font-weight: bold; color: #b00020; }\n</style>\n</head>\n<body>\n<h1>Balance studies "
        "compared</h1>\n";
    for (const char* which : {"base", "new"})
        page += "<p>" + std::string(which) + ": " + escaped(c[which]["dir"].get<std::string>()) + ", build " +
                escaped(c[which]["build"].get<std::string>()) + "</p>\n";
    std::string differs;
    for (const json& name : c["dataDiffers"])
        differs += (differs.empty() ? "" : ", ") + escaped(name.get<std::string>());
    page += "<p>Data that differs: " + (differs.empty() ? std::string("none") : differs) +
            ". \"yes\" marks a difference beyond chance (two proportions, 95 %).</p>\n";
    // A blank cell means either no difference beyond chance or a side without a rate, since
    // ratePair stores false for both.
    const auto mark = [](const json& pair) {
        return pair["beyondChance"].get<bool>() ? std::string("yes") : "";
    };
    for (const json& skill : c["skills"]) {
        const std::string name = escaped(skill["skill"].get<std::string>());
        page += "<h2>" + name + "</h2>\n<table>\n" + row({"", "base", "new", "beyond chance"}, "th") +
                row({"stages won", percentOf(skill["stageWins"]["base"]),
                     percentOf(skill["stageWins"]["new"]), mark(skill["stageWins"])}) +
                row({"matches won", percentOf(skill["matchWins"]["base"]),
                     percentOf(skill["matchWins"]["new"]), mark(skill["matchWins"])}) +
                "</table>\n<table>\n" +
                row({"level", "stages won: base", "new", "beyond chance", "matches won: base", "new",
                     "beyond chance", "lost stages: base", "new"},
                    "th");
        for (const json& level : skill["levels"]) {
            // Adds the three kinds of fall-back into one number: 2 in the same tournament, 3 to
            // the one before and 1 at the year's end show as 6.
            const auto lost = [](const json& f) {
                return std::to_string(f["sameTournament"].get<int>() + f["tournamentBefore"].get<int>() +
                                      f["yearEnd"].get<int>());
            };
            page += row({std::to_string(level["level"].get<int>()), percentOf(level["stages"]["base"]),
                         percentOf(level["stages"]["new"]), mark(level["stages"]),
                         percentOf(level["matches"]["base"]), percentOf(level["matches"]["new"]),
                         mark(level["matches"]), lost(level["fallBacks"]["base"]),
                         lost(level["fallBacks"]["new"])});
        }
        page += "</table>\n<table>\n" +
                row({"tournament from", "reached: base", "new", "stages [q1&ndash;q3]: base", "new"}, "th");
        for (const json& r : skill["reach"])
            page += row({"level " + std::to_string(r["level"].get<int>()),
                         std::to_string(r["base"]["reached"].get<int>()),
                         std::to_string(r["new"]["reached"].get<int>()), medianOf(r["base"]["stages"]),
                         medianOf(r["new"]["stages"])});
        page +=
            "</table>\n<table>\n" +
            row({"garment category", "opened by: base", "new", "stages [q1&ndash;q3]: base", "new"}, "th");
        for (const json& m : skill["meter"])
            page +=
                row({std::to_string(m["category"].get<int>()), std::to_string(m["base"]["opened"].get<int>()),
                     std::to_string(m["new"]["opened"].get<int>()), medianOf(m["base"]["stages"]),
                     medianOf(m["new"]["stages"])});
        // Takes the point lastCoins chose, including the null of an empty curve, and adds the
        // minute it was taken at.
        const auto coins = [](const json& point) {
            if (!point.is_object()) return std::string("&ndash;");
            char text[96];
            std::snprintf(text, sizeof text, "%.0f [%.0f&ndash;%.0f] after %.0f min",
                          point["median"].get<double>(), point["q1"].get<double>(), point["q3"].get<double>(),
                          point["minutes"].get<double>());
            return std::string(text);
        };
        page += "</table>\n<table>\n" + row({"", "base", "new"}, "th") +
                row({"coins held (median [q1&ndash;q3])", coins(skill["coins"]["base"]),
                     coins(skill["coins"]["new"])}) +
                "</table>\n";
    }
    return page + "</body>\n</html>\n";
}

} // namespace balance
