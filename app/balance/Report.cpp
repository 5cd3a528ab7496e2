/*
 * Makes the report page by putting the chart library and the study's summary, as JSON, into the
 * marked places of a page template. writeReport reads the study back from its folder, so the info
 * and rows must be written first. Failures leave as exceptions.
 */
#include "app/balance/Report.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/balance/Summary.h"

namespace balance {

namespace {

std::string readWhole(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(what + " cannot be read from " + path);
    std::ostringstream text;
    // An empty file gives an empty string and no error.
    text << in.rdbuf();
    return text.str();
}

// The search goes on behind the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty, or the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Replaces the first mark only; a template without it is refused.
void fillIn(std::string& page, const std::string& mark, const std::string& content) {
    const size_t at = page.find(mark);
    if (at == std::string::npos) throw std::runtime_error("the report page has no place for " + mark);
    page.replace(at, mark.size(), content);
}

} // namespace

std::string chartLibraryPath() { return DODGEBALL_CHART_JS; }

std::string reportHtml(const StudyInfo& info, const StudyRows& rows) {
    std::string page = readWhole(DODGEBALL_REPORT_PAGE, "the report page");
    std::string library = readWhole(chartLibraryPath(), "the chart library (Debian package libjs-chart.js)");
    // Neither text may end the script element it is put into: a name in a levels table could hold
    // "</script>", so every '<' in the data is written as its JSON escape.
    replaceAll(library, "</script", "<\\/script");
    std::string summary = summaryJson(info, rows);
    replaceAll(summary, "<", "\\u003c");
    fillIn(page, "/*CHART_LIBRARY*/", library);
    fillIn(page, "/*SUMMARY*/", summary);
    return page;
}

void writeReport(const std::string& dir) {
    const std::string html = reportHtml(readStudyInfo(dir), readStudyRows(dir));
    const std::string path = dir + "/" + kReportFile;
    std::ofstream out(path, std::ios::binary);
    out << html;
    // A failed open leaves the stream in its failed state, so this test reports that too.
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

} // namespace balance
