# The browser build's programs.
#  - `dodgeball`: the same program as on the desktop, headless, run by Node (tests compare its lines with
#    the page's and the native build's).
#  - `dodgeball-web`: the page's game, written with the page into dist/, a folder for any static web host.
target_link_options(dodgeball PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -lnodefs.js
                    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/data@/data"
                    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/node-files.js")

set(DIST ${CMAKE_BINARY_DIR}/dist)
set(IMGUI_BACKENDS ${WEB_PREFIX}/share/imgui-backends)
set(FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
find_program(NODE node REQUIRED)

# The interface's font atlas, baked once by the build as WebAssembly under Node (the same code the page
# would run at every start) and packed with the game's data instead of the font.
add_executable(bake-font-atlas ${CMAKE_SOURCE_DIR}/app/fontbake/main.cpp ${CMAKE_SOURCE_DIR}/app/render/FontAtlas.cpp)
target_include_directories(bake-font-atlas PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(bake-font-atlas SYSTEM PRIVATE ${WEB_PREFIX}/include/imgui)
target_link_libraries(bake-font-atlas PRIVATE ${WEB_PREFIX}/lib/libimgui.a)
target_link_options(bake-font-atlas PRIVATE -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1)
set(FONT_ATLAS ${CMAKE_BINARY_DIR}/font-atlas.bin)
add_custom_command(OUTPUT ${FONT_ATLAS}
                   # (Node's own fetch cannot read the program's .wasm beside it; the runtime's file read can)
                   COMMAND ${NODE} --no-experimental-fetch $<TARGET_FILE:bake-font-atlas> ${FONT_FILE} ${FONT_ATLAS}
                   DEPENDS bake-font-atlas ${FONT_FILE} VERBATIM)
add_custom_target(font-atlas DEPENDS ${FONT_ATLAS})

# The window's front end itself with the shared renderer, on SDL2 and WebGL2 (OpenGL ES 3.0), and the
# page's own parts. The window's entry (Desktop.cpp) gives way to the page's main loop.
dodgeball_sources(WEB_FRONT_END_SOURCES app/desktop app/render app/web)
list(FILTER WEB_FRONT_END_SOURCES EXCLUDE REGEX "/app/desktop/(Desktop|Png)\\.cpp$")
add_executable(dodgeball-web ${WEB_FRONT_END_SOURCES} ${IMGUI_BACKENDS}/imgui_impl_sdl.cpp)
target_include_directories(dodgeball-web BEFORE PRIVATE ${WEB_PREFIX}/include/SDL2)
target_include_directories(dodgeball-web SYSTEM PRIVATE ${WEB_PREFIX}/include/imgui ${IMGUI_BACKENDS})
target_compile_definitions(dodgeball-web PRIVATE DODGEBALL_WITH_DESKTOP
                           DODGEBALL_FONT_ATLAS="/font/atlas.bin")
set_source_files_properties(${IMGUI_BACKENDS}/imgui_impl_sdl.cpp PROPERTIES COMPILE_OPTIONS "-w")
target_link_libraries(dodgeball-web PRIVATE appcore ${WEB_PREFIX}/lib/libimgui.a ${WEB_PREFIX}/lib/libSDL2.a)
# The played game's memory comes to about 20 MiB (bench/web/gpu.mjs prints it): it starts with room to
# spare instead of growing, which copies the whole heap, in the middle of play.
target_link_options(dodgeball-web PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
                    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                    -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall
                    # SDL2's Web Audio code calls these runtime functions (Emscripten's own SDL2 port would
                    # have linked them in); a file, since a `$` does not survive the link command
                    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/sdl-runtime-functions.json
                    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
                    "SHELL:--preload-file ${FONT_ATLAS}@/font/atlas.bin"
                    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/app/web/pixel-ratio.js")
set_target_properties(dodgeball-web PROPERTIES OUTPUT_NAME game RUNTIME_OUTPUT_DIRECTORY ${DIST}
                      LINK_DEPENDS "${FONT_ATLAS};${CMAKE_SOURCE_DIR}/app/web/pixel-ratio.js")
add_dependencies(dodgeball-web font-atlas)

# The page around the game.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/page/*)
foreach(file IN LISTS WEB_PAGE_FILES)
  get_filename_component(name ${file} NAME)
  configure_file(${file} ${DIST}/${name} COPYONLY)
endforeach()

# Last, once the folder holds everything: the icons, the manifest and the offline worker over exactly
# these files. It runs on every build, since a page file changes without the game being linked again.
add_custom_target(web-offline ALL
                  COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/app/web/pwa/build.mjs ${DIST}
                          --world ${CMAKE_SOURCE_DIR}/data/world.json
                  DEPENDS dodgeball-web VERBATIM)
