#include "app/web/WebStore.h"

#include <cstdio>

#include "app/web/BrowserCalls.h"

namespace web {

WebStore::WebStore(std::string path, platform::Log* log) : file_(std::move(path), log) {}

bool WebStore::flush() {
    if (!file_.flush()) return false;
    // The whole folder is copied at every save (and kept in localStorage on leaving): with its journal
    // emptied it stays as small as the progress. A journal that cannot be emptied still holds the save.
    file_.emptyJournal();
    const bool refused = lastCopyFailed_;
    if (copying_)
        copyAgain_ = true;
    else
        startCopy();
    return !refused;
}

void WebStore::startCopy() {
    // Set before the call, so a copied() answering it isn't overwritten.
    copying_ = true;
    copyAgain_ = false;
    persistSaveFolder();
}

void WebStore::copied(bool ok) {
    copying_ = false;
    lastCopyFailed_ = !ok;
    if (!ok)
        std::fputs("dodgeball: the browser did not keep the progress; the next save tries again\n", stderr);
    if (copyAgain_) startCopy();
}

} // namespace web
