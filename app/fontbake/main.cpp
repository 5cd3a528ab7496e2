// bake-font-atlas FONT.ttf OUT: bakes the interface's font atlas once, when the game is built, into the
// file the front ends read at start (render::loadInterfaceFonts). The browser build runs it as WebAssembly,
// so its atlas is the one the page itself would have baked.

#include <cstdio>

#include <imgui.h>

#include "app/render/FontAtlas.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: bake-font-atlas FONT.ttf OUT\n", stderr);
        return 2;
    }
    ImFontAtlas atlas;
    if (!render::bakeInterfaceFonts(atlas, argv[1])) {
        std::fprintf(stderr, "bake-font-atlas: %s cannot be read as a font\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> bytes = render::atlasFileBytes(atlas);
    std::FILE* out = std::fopen(argv[2], "wb");
    const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out && std::fclose(out) != 0) return 1;
    if (!written) {
        std::fprintf(stderr, "bake-font-atlas: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
