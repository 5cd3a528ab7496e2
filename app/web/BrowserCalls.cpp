#include "app/web/BrowserCalls.h"

#include <emscripten.h>

// The page's script puts its functions under Module.page before the game starts.
EM_JS(void, js_vibrate, (int ms), { Module.page.vibrate(ms); });
EM_JS(void, js_open_page, (const char* url), { Module.page.openPage(UTF8ToString(url)); });
EM_JS(void, js_persist, (), { Module.page.persistSaveFolder(); });
EM_JS(void, js_report_line, (const char* line), { Module.page.reportLine(UTF8ToString(line)); });
EM_JS(void, js_show_notice, (const char* text), { Module.page.showNotice(UTF8ToString(text)); });
// A copy of the bytes: the game's memory may move or change once this returns.
EM_JS(void, js_offer_download, (const uint8_t* data, size_t size, const char* name),
      { Module.page.offerDownload(HEAPU8.slice(data, data + size), UTF8ToString(name)); });

namespace web {

void vibrate(int milliseconds) { js_vibrate(milliseconds); }
void openPage(const std::string& url) { js_open_page(url.c_str()); }
void persistSaveFolder() { js_persist(); }
void reportLine(const std::string& line) { js_report_line(line.c_str()); }
void showNotice(const std::string& text) { js_show_notice(text.c_str()); }
void offerDownload(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    js_offer_download(bytes.data(), bytes.size(), fileName.c_str());
}

} // namespace web
