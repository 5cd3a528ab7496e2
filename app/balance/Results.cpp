/*
 * Writes careers, stages and matches as three CSV files and reads them back. One table per row
 * type lists its columns, and the header, the writer and the reader are all driven by it, so they
 * cannot drift apart. Reading goes through readTable, which gets its lines from a LineFeed: from a
 * file with limits on line length and row count, or from a text in memory. It checks the form of
 * the rows but not whether they fit together. ResultFiles writes the header lines on construction
 * and then adds one career at a time.
 */
#include "app/balance/Results.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "app/Numbers.h"
#include "app/balance/TextFile.h"

namespace balance {

namespace {

// ---- One value as CSV text, and back -----------------------------------------------------------------

std::string format(int value) { return std::to_string(value); }
std::string format(uint64_t value) { return std::to_string(value); }
// Written as a digit because the matching parse accepts exactly "1" and "0".
std::string format(bool value) { return value ? "1" : "0"; }
// Two decimals are kept, so a time read back is rounded: 75.128 is written as 75.13. snprintf
// never writes past the buffer.
std::string format(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}
std::string format(CareerEnd value) { return value == CareerEnd::Complete ? "complete" : "stuck"; }
// Quoted when it holds a separator or a quote; control characters become blanks so a row stays a line.
std::string format(const std::string& value) {
    // Blanks replace control characters first, as the readers split a file at line ends before
    // they look at quotes; a line break inside quotes would cut the row in two.
    std::string clean = value;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (clean.find_first_of(",\"") == std::string::npos) return clean;
    std::string quoted = "\"";
    for (const char c : clean) {
        // A quote inside the value is doubled, which splitCsv undoes: a"b,c is written as
        // "a""b,c".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

bool parse(const std::string& text, int& out) { return app::parseWholeNumber(text, out); }
bool parse(const std::string& text, uint64_t& out) { return app::parseWholeNumber(text, out); }
// Not std::from_chars: the browser build's standard library has no floating-point form of it. What it
// accepts is the same: no leading space or plus sign, and the whole text is the number.
bool parse(const std::string& text, double& out) {
    // strtod would skip leading space and accept a plus sign, so both are turned away beforehand.
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older error would
    // otherwise fail a good number.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // The end pointer must have reached the end of the text: for "12x" it stops after two
    // characters and the value is refused.
    return errno == 0 && end == text.c_str() + text.size();
}
bool parse(const std::string& text, bool& out) {
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}
// The counterpart of format for CareerEnd; a new end needs its word in both.
bool parse(const std::string& text, CareerEnd& out) {
    if (text != "complete" && text != "stuck") return false;
    out = text == "complete" ? CareerEnd::Complete : CareerEnd::Stuck;
    return true;
}
// Cannot fail, since splitCsv has already removed the quoting.
bool parse(const std::string& text, std::string& out) {
    out = text;
    return true;
}

// ---- The columns ---------------------------------------------------------------------------------------

template <class Row> struct Column {
    // The name goes into the header and into messages about unreadable values.
    ColumnDoc doc;
    std::function<std::string(const Row&)> write;
    // Stores the text in the row's member and returns false when it cannot be read as that
    // member's type.
    std::function<bool(Row&, const std::string&)> read;
};

// Builds both directions from one member pointer, with format and parse chosen by the member's
// type at compile time. A member of a new type needs an overload of each, declared above this
// template, because for built-in types such as int later ones are not found.
template <class Row, class T>
Column<Row> column(std::string_view name, std::string_view meaning, T Row::*member) {
    return {{name, meaning},
            [member](const Row& row) { return format(row.*member); },
            [member](Row& row, const std::string& text) { return parse(text, row.*member); }};
}

// The order of the entries is the order of the columns in the file. Adding, renaming or moving one
// changes the header, and readTable then refuses files written before. The table is built at the
// first call and shared afterwards.
const std::vector<Column<MatchRow>>& matchTable() {
    static const std::vector<Column<MatchRow>> table = {
        column("career", "the career's number in the study, from 0", &MatchRow::career),
        column("skill", "the player's skill: weak, average or strong", &MatchRow::skill),
        column("stage", "the stage's number within the career, from 1", &MatchRow::stage),
        column("level", "the level the stage was played at, 1 to 40", &MatchRow::level),
        column("game", "the match's number within its stage, 1 to 5", &MatchRow::game),
        column("won", "1 if the player won the match", &MatchRow::won),
        column("seconds", "the match clock at its end, in seconds", &MatchRow::seconds),
        column("home_score", "matches the player has won in the stage, this one included",
               &MatchRow::homeScore),
        column("away_score", "matches the opponents have won in the stage", &MatchRow::awayScore),
        column("throws", "the player's throws in the match", &MatchRow::throws),
        column("fire_shots", "fire shots the player threw", &MatchRow::fireShots),
        column("fire_hits", "of them, those that knocked an opponent out", &MatchRow::fireHits),
        column("play_time", "game seconds since the career began, menus included", &MatchRow::playTime),
    };
    return table;
}

// stage_name and tournament are free text that may hold a comma or quote, which is why string
// columns go through the quoting format.
const std::vector<Column<StageRow>>& stageTable() {
    static const std::vector<Column<StageRow>> table = {
        column("career", "the career's number in the study, from 0", &StageRow::career),
        column("skill", "the player's skill", &StageRow::skill),
        column("stage", "the stage's number within the career, from 1", &StageRow::stage),
        column("level", "the level played, 1 to 40", &StageRow::level),
        column("stage_name", "1/8 STAGE, 1/4 STAGE, SEMIFINAL or FINAL", &StageRow::stageName),
        column("tournament", "the tournament's name as the game shows it", &StageRow::tournament),
        column("year", "the in-game year", &StageRow::year),
        column("olympic", "the year's place in the four-year Olympic cycle, 1 to 4", &StageRow::olympic),
        column("won", "1 if the player won the stage", &StageRow::won),
        column("matches", "matches played in the stage, 3 to 5", &StageRow::matches),
        column("next_level", "the level the next stage is played at", &StageRow::nextLevel),
        column("coins", "the player's coins after the stage's pay", &StageRow::coins),
        column("tournaments", "tournaments finished so far (won finals and lost stages)",
               &StageRow::tournaments),
        column("play_time", "game seconds since the career began, menus included", &StageRow::playTime),
    };
    return table;
}

// The seed is written in full as a whole number, because Merge.cpp compares it exactly with the
// one it computes from the plan.
const std::vector<Column<CareerRow>>& careerTable() {
    static const std::vector<Column<CareerRow>> table = {
        column("career", "the career's number in the study, from 0", &CareerRow::career),
        column("skill", "the player's skill", &CareerRow::skill),
        column("seed", "the game's seed (the same for every skill of one career number)", &CareerRow::seed),
        column("stages", "stages played", &CareerRow::stages),
        column("end", "complete, or stuck when no match ended for half an hour of play", &CareerRow::end),
        column("highest_level", "the highest level the career reached", &CareerRow::highestLevel),
        column("final_level", "the level its next stage would be played at", &CareerRow::finalLevel),
        column("year", "the in-game year at its end", &CareerRow::year),
        column("play_time", "game seconds played, menus included", &CareerRow::playTime),
    };
    return table;
}

template <class Row> std::vector<ColumnDoc> docsOf(const std::vector<Column<Row>>& table) {
    std::vector<ColumnDoc> docs;
    for (const Column<Row>& c : table)
        docs.push_back(c.doc);
    return docs;
}

// The comma goes in once the line has text, which relies on the first field never being empty. In
// all three tables that is the career's number.
template <class Row> std::string lineOf(const std::vector<Column<Row>>& table, const Row& row) {
    std::string line;
    for (const Column<Row>& c : table) {
        if (!line.empty()) line += ',';
        line += c.write(row);
    }
    return line + "\n";
}

std::vector<std::string> splitCsv(const std::string& line) {
    // Starts with one field, so a line with n commas outside quotes gives n + 1 fields, and "a,"
    // gives "a" and an empty one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Two quotes in a row inside a quoted field stand for one: 7,"a ""b"", c",1 gives the
            // fields 7, then a "b", c and then 1. The length is tested before looking ahead, and
            // the extra step of i skips the second quote.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            // The opening quote is dropped, and commas count as text until the closing one.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// A line of the files is a few hundred characters; a what-if table's names may make it longer, but not this.
constexpr size_t kLongestLine = 64 * 1024;

using LineFeed = std::function<void(const std::function<void(uint64_t, const std::string&)>&)>;

// Reads one table from whatever supplies its lines, numbered from 1. The first fault ends the
// reading with a RowsDamaged that names the file and line, so the caller gets all the rows or
// none.
template <class Row>
std::vector<Row> readTable(const std::string& name, const LineFeed& lines,
                           const std::vector<Column<Row>>& table) {
    std::vector<Row> rows;
    bool headerSeen = false;
    lines([&](uint64_t number, const std::string& line) {
        const std::string at = name + ": line " + std::to_string(number) + ": ";
        if (number == 1) {
            // The header must match the table's columns exactly, names and order, because fields
            // are assigned by position below. csvHeader ends in a line break that the feed has
            // removed, so it is added back for the comparison.
            if (line + "\n" != csvHeader(docsOf(table)))
                throw RowsDamaged(at + "not the header of this kind of file");
            headerSeen = true;
            return;
        }
        const std::vector<std::string> fields = splitCsv(line);
        // Checked before the loop below, which indexes fields by the table's size.
        if (fields.size() != table.size())
            throw RowsDamaged(at + std::to_string(fields.size()) + " fields, expected " +
                              std::to_string(table.size()));
        Row row;
        for (size_t i = 0; i < table.size(); ++i)
            if (!table[i].read(row, fields[i]))
                throw RowsDamaged(at + "column " + std::string(table[i].doc.name) + ": cannot read '" +
                                  fields[i] + "'");
        rows.push_back(std::move(row));
    });
    // An empty file makes no call to the function above, so it has to be refused here.
    if (!headerSeen) throw RowsDamaged(name + ": line 1: not the header of this kind of file");
    return rows;
}

// The limits keep a file from growing in memory beyond what its study file allows; the one extra
// line is the header. The path is copied because the returned function is run later, and the
// bound's error becomes RowsDamaged so that callers handle one type.
LineFeed fileLines(const std::string& path, uint64_t mostRows) {
    return [path, mostRows](const std::function<void(uint64_t, const std::string&)>& each) {
        try {
            readLines(path, kLongestLine, mostRows + 1, each);
        } catch (const PastItsBound& fault) {
            throw RowsDamaged(fault.what());
        }
    };
}

// Holds a reference to the text, so the text must outlive the returned function. parseStudyRows
// uses it within the call, where that is the case.
LineFeed textLines(const std::string& text) {
    return [&text](const std::function<void(uint64_t, const std::string&)>& each) {
        uint64_t number = 1;
        for (size_t at = 0; at < text.size();) {
            // Without a further line break find gives npos, and min turns that into the end of the
            // text. A last line counts with or without its break, and a break at the very end adds
            // no empty line.
            const size_t end = std::min(text.find('\n', at), text.size());
            each(number++, text.substr(at, end - at));
            at = end + 1;
        }
    };
}

// The most rows each file of a folder can hold by its study file: a row per career, one per stage
// played, and at most five matches per stage, that of a stuck career's unfinished stage included.
struct RowBounds {
    // All 64-bit, so that the products in boundsOf are not computed in int.
    uint64_t careers, stages, matches;
};
RowBounds boundsOf(const StudyInfo& info) {
    const uint64_t careers = static_cast<uint64_t>(info.done);
    const uint64_t stages = careers * static_cast<uint64_t>(info.plan.stages);
    // With 10 careers done and 200 stages planned this gives 10, 2000 and (2000 + 10) * 5 = 10050.
    // Adding careers to stages leaves room for one unfinished stage per career.
    return {careers, stages, (stages + careers) * 5};
}

} // namespace

std::vector<ColumnDoc> matchColumns() { return docsOf(matchTable()); }
std::vector<ColumnDoc> stageColumns() { return docsOf(stageTable()); }
std::vector<ColumnDoc> careerColumns() { return docsOf(careerTable()); }

// Names are written without quoting, so a column name must not hold a comma, a quote or a line
// break.
std::string csvHeader(const std::vector<ColumnDoc>& columns) {
    std::string line;
    for (const ColumnDoc& c : columns) {
        if (!line.empty()) line += ',';
        line += c.name;
    }
    return line + "\n";
}

std::string csvLine(const MatchRow& row) { return lineOf(matchTable(), row); }
std::string csvLine(const StageRow& row) { return lineOf(stageTable(), row); }
std::string csvLine(const CareerRow& row) { return lineOf(careerTable(), row); }

// info must be the study file of the same folder, as its count of finished careers sets the row
// limits. The files are read in the order written here, so with several damaged the matches file
// is the one reported.
StudyRows readStudyRows(const std::string& dir, const StudyInfo& info) {
    const RowBounds most = boundsOf(info);
    const auto path = [&dir](const char* file) { return dir + "/" + file; };
    return {readTable(path(kMatchesFile), fileLines(path(kMatchesFile), most.matches), matchTable()),
            readTable(path(kStagesFile), fileLines(path(kStagesFile), most.stages), stageTable()),
            readTable(path(kCareersFile), fileLines(path(kCareersFile), most.careers), careerTable())};
}

// For callers that have not read the study file themselves; it is read here first for the limits.
StudyRows readStudyRows(const std::string& dir) { return readStudyRows(dir, readStudyInfo(dir)); }

// No row limits apply, as the texts are in memory already. Errors carry the bare file name, and
// shardOf adds the folder.
StudyRows parseStudyRows(const std::string& matches, const std::string& stages, const std::string& careers) {
    return {readTable(kMatchesFile, textLines(matches), matchTable()),
            readTable(kStagesFile, textLines(stages), stageTable()),
            readTable(kCareersFile, textLines(careers), careerTable())};
}

struct ResultFiles::Files {
    std::ofstream matches, stages, careers;
};

// Opening empties files that are already there. The folder must exist, since ofstream does not
// create it, and a failed open throws nothing but shows in good().
ResultFiles::ResultFiles(const std::string& dir)
    : files_(std::make_unique<Files>(Files{std::ofstream(dir + "/" + kMatchesFile),
                                           std::ofstream(dir + "/" + kStagesFile),
                                           std::ofstream(dir + "/" + kCareersFile)})) {
    files_->matches << csvHeader(matchColumns());
    files_->stages << csvHeader(stageColumns());
    files_->careers << csvHeader(careerColumns());
}

// Defined here because destroying files_ needs the complete type Files.
ResultFiles::~ResultFiles() = default;

// Appends the record's rows in the order they are held, which has to be the playing order for
// checkRows to accept the files later.
void ResultFiles::write(const CareerRecord& record) {
    for (const MatchRow& row : record.matches)
        files_->matches << csvLine(row);
    for (const StageRow& row : record.stages)
        files_->stages << csvLine(row);
    files_->careers << csvLine(record.career);
    // Each career reaches the disk whole as it is written, so a study that is stopped keeps it.
    files_->matches.flush();
    files_->stages.flush();
    files_->careers.flush();
}

// A stream that failed stays failed, as nothing here clears it. One call after the last write
// therefore also covers the opening and all earlier writes.
bool ResultFiles::good() const {
    return files_->matches.good() && files_->stages.good() && files_->careers.good();
}

} // namespace balance
