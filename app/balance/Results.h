#pragma once
// A study's results on disk: one CSV row per match, per stage and per career, in the order of the
// careers' numbers and then of the skills asked for, so that a study gives the same files whatever the
// number of threads or the order in which careers finish. The columns and their meanings are listed once,
// in Results.cpp; the README's tables repeat them for the reader.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/balance/Career.h"
#include "app/balance/StudyFile.h"

namespace balance {

inline constexpr const char* kMatchesFile = "matches.csv";
inline constexpr const char* kStagesFile = "stages.csv";
inline constexpr const char* kCareersFile = "careers.csv";

struct ColumnDoc {
    std::string_view name;
    std::string_view meaning;
};
std::vector<ColumnDoc> matchColumns();
std::vector<ColumnDoc> stageColumns();
std::vector<ColumnDoc> careerColumns();

// The header line and one line per row, each ended by '\n'.
std::string csvHeader(const std::vector<ColumnDoc>& columns);
std::string csvLine(const MatchRow& row);
std::string csvLine(const StageRow& row);
std::string csvLine(const CareerRow& row);

// Rows that are not what the lab writes: a wrong header, a field that cannot be read, a line too long.
// what() names the file and line.
class RowsDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Every row of a study folder's files, in file order (row i is on line i + 2). No file may hold more rows
// than `info` says were played. Throws RowsDamaged for damaged rows, std::runtime_error for a file that
// cannot be read, each naming the file.
struct StudyRows {
    std::vector<MatchRow> matches;
    std::vector<StageRow> stages;
    std::vector<CareerRow> careers;
};
StudyRows readStudyRows(const std::string& dir, const StudyInfo& info);
StudyRows readStudyRows(const std::string& dir); // with the folder's own study file
// The same from the files' texts.
StudyRows parseStudyRows(const std::string& matches, const std::string& stages, const std::string& careers);

// Appends a career's rows to the three files of a folder.
class ResultFiles {
  public:
    explicit ResultFiles(const std::string& dir); // starts the files afresh, headers written
    ~ResultFiles();
    ResultFiles(const ResultFiles&) = delete;
    ResultFiles& operator=(const ResultFiles&) = delete;
    void write(const CareerRecord& record);
    bool good() const; // every write so far reached its file

  private:
    struct Files;
    std::unique_ptr<Files> files_;
};

} // namespace balance
