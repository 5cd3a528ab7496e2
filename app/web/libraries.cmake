# The libraries of the browser build: what scripts/web-libs built with Emscripten from the Debian source
# packages, under the same target and variable names the desktop build finds with find_package.
set(WEB_PREFIX ${CMAKE_BINARY_DIR}/third-party/prefix)
if(NOT EXISTS ${WEB_PREFIX}/lib/libBulletDynamics.a)
  message(FATAL_ERROR "The browser build's libraries are missing; scripts/web-libs ${CMAKE_BINARY_DIR} builds them")
endif()

set(BULLET_INCLUDE_DIRS ${WEB_PREFIX}/include/bullet)
set(BULLET_LIBRARIES ${WEB_PREFIX}/lib/libBulletDynamics.a ${WEB_PREFIX}/lib/libBulletCollision.a
    ${WEB_PREFIX}/lib/libLinearMath.a)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${WEB_PREFIX}/lib/libsqlite3.a
                      INTERFACE_INCLUDE_DIRECTORIES ${WEB_PREFIX}/include)

# Header-only libraries, copied from their Debian packages beside the others (the system folder holds the
# machine's own C library headers, which must not mix with Emscripten's).
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${WEB_PREFIX}/include/headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${WEB_PREFIX}/include/headers)

# The data and the font are packed into the build as files at these places.
set(DODGEBALL_DATA_DIR /data)

# The game catches exceptions (refused scene data, a damaged save); Emscripten leaves that out unless told.
# WebAssembly's own exceptions (Chrome and Edge 95, Firefox 100, Safari 15.2 on) cost nothing until one is
# thrown, where emulating them through JavaScript wraps every call that might throw.
add_compile_options(-fwasm-exceptions)
# clang 14 takes coroutines from <experimental/coroutine> (platform/schedule/Coroutine.h) and says, on every
# routine, that it will stop doing so in clang 15; the native build uses the standard header.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION ${WEB_PREFIX}/lib/libz.a
                      INTERFACE_INCLUDE_DIRECTORIES ${WEB_PREFIX}/include)
# The balance lab's report page is not written in the browser, but the library it lives in names its script.
set(DODGEBALL_CHART_JS /usr/share/javascript/chart.js/chart.min.js CACHE FILEPATH "Chart.js")
