#pragma once
// Saves on disk as the tests see them, read straight from the SQLite file, and scratch folders for them.

#include <map>
#include <string>

namespace apptest {

// Every row of a save's prefs table: key -> "int:<n>" or "text:<t>", so that a type change shows too.
std::map<std::string, std::string> readSave(const std::string& path);

// A fresh folder under the system's temporary folder, removed with everything in it when destroyed.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

} // namespace apptest
