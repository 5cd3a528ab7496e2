# The digest of the code that decides a seeded game, for the build id a replay is bound to.
#
# Hashed: the engine layer, the rules and the scene, and the front-end code a replay itself runs: the
# replay's own code (it feeds the recorded input and digests the state), the match pause (a replay keeps
# one as the recorded window did) and the headless session (it plays headless replays). What the window,
# the page, the autoplay player and the drawing do reaches the game only as input, and the recording keeps
# that input, so a change there changes what a new run records, never how a recording plays.
#
# Included by the build: `dodgeball_code_digest_files` lists the hashed files. Run as a script
# (cmake -DSOURCE_DIR=... -DOUTPUT=... -P CodeDigest.cmake): writes OUTPUT, the C++ definition of
# `replay::codeDigest()` for those files as they are in SOURCE_DIR. Both builds, native and browser, run it
# on the same sources with the same hash, so they carry one id and play each other's recordings.

set(DODGEBALL_CODE_DIGEST_FOLDERS platform game scene app/replay app/frontend app/headless)

# The hashed files under `root`, as paths relative to it, in name order. Extra arguments go to the glob
# (the build passes CONFIGURE_DEPENDS, so that a file added or removed reconfigures it).
function(dodgeball_code_digest_files out root)
  set(patterns)
  foreach(folder IN LISTS DODGEBALL_CODE_DIGEST_FOLDERS)
    list(APPEND patterns ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
  endforeach()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${ARGN} ${patterns})
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  return()
endif()

if(NOT SOURCE_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<sources> -DOUTPUT=<file.cpp> -P CodeDigest.cmake")
endif()
dodgeball_code_digest_files(files ${SOURCE_DIR})
# Each file's name and the digest of its bytes, one line each: a file renamed, added or removed, or a line
# moved from one file to another, is other code too.
set(listing "")
foreach(file IN LISTS files)
  file(SHA256 ${SOURCE_DIR}/${file} digest)
  string(APPEND listing "${file} ${digest}\n")
endforeach()
string(SHA256 whole "${listing}")
string(SUBSTRING ${whole} 0 16 digest)
list(LENGTH files count)
file(WRITE ${OUTPUT} "// Made by cmake/CodeDigest.cmake from the ${count} files it hashes; do not edit.
#include \"app/replay/BuildId.h\"

const char* replay::codeDigest() { return \"${digest}\"; }
")
