#pragma once
// What the game asks of the page it runs in. Each call goes to the page's script (app/web/shell/page.js),
// which owns the browser's APIs; none of them waits.

#include <cstdint>
#include <string>
#include <vector>

namespace web {

void vibrate(int milliseconds);        // nothing where the browser has no vibration call
void openPage(const std::string& url); // a new tab; the caller has checked the scheme
// Copies the save folder into the browser's storage; the page calls dodgeball_save_copied(ok) once the copy
// has completed or failed.
void persistSaveFolder();
void reportLine(const std::string& line); // a line of a game playing itself, for the page's text and console
void showNotice(const std::string& text); // a message over the page (a save set aside, a failed save)
// Hands the bytes to the player as a file to download, named `fileName`.
void offerDownload(const std::vector<uint8_t>& bytes, const std::string& fileName);

} // namespace web
