#pragma once
// The report: one self-contained HTML file that opens offline, its charts drawn in the page by the
// system's Chart.js (Debian's libjs-chart.js), which is copied into the file.

#include <string>

#include "app/balance/Results.h"
#include "app/balance/StudyFile.h"

namespace balance {

inline constexpr const char* kReportFile = "report.html";

// Where the chart library is read from when the report is written.
std::string chartLibraryPath();

// The page for a study's summary. Throws std::runtime_error when the chart library cannot be read.
std::string reportHtml(const StudyInfo& info, const StudyRows& rows);

// Reads a results folder and writes its report beside the results.
void writeReport(const std::string& dir);

} // namespace balance
