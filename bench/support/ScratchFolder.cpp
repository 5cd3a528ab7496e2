/*
 * Makes a uniquely named folder and deletes it on destruction; mkdtemp fills in the X's in place,
 * and on failure the path stays empty, so nothing is removed.
 */
#include "bench/support/ScratchFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace bench {

ScratchFolder::ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dodgeball-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

} // namespace bench
