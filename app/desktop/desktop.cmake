# The window front end: SDL2 for the window, input, audio and rumble, OpenGL 3.3 through GLEW for the
# court, Dear ImGui for the interface, stb for PNG screenshots. Its sources go into a library of their own so
# that the window tests link the same code the game runs.

find_package(OpenGL REQUIRED)
pkg_check_modules(DESKTOP_DEPS REQUIRED IMPORTED_TARGET sdl2 glew imgui stb)
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends
    CACHE PATH "Where the Dear ImGui SDL2 and OpenGL3 back-end sources are")

add_library(desktop STATIC ${DESKTOP_SOURCES}
            ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(desktop SYSTEM PRIVATE ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends
                           ${STB_INCLUDE_DIR})
target_link_libraries(desktop PUBLIC appcore PkgConfig::DESKTOP_DEPS OpenGL::GL PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(desktop PUBLIC DODGEBALL_WITH_DESKTOP
                           PRIVATE DODGEBALL_FONT_PATH="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
# The library's own code is held to the project's warnings and sanitizers; the back ends are not ours to fix
# (the packaged OpenGL loader indexes one past its table on purpose, which the sanitizer would stop at).
set_source_files_properties(${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp
                            PROPERTIES COMPILE_OPTIONS "-w;-fno-sanitize=all")

# The executable takes the window through the library instead of compiling the sources twice.
set_property(TARGET dodgeball PROPERTY SOURCES ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(dodgeball PRIVATE desktop)

# The window tests are defined after this file is read; link them once the whole folder is configured.
function(dodgeball_link_window_tests)
  if(TARGET app_tests)
    target_link_libraries(app_tests PRIVATE desktop)
  endif()
endfunction()
cmake_language(DEFER CALL dodgeball_link_window_tests)
