#pragma once
// The interface's font atlas as a file. Dear ImGui rasterises the fonts with stb_truetype, which at every
// start cost 13 ms natively and twice that as WebAssembly; the build bakes the atlas once instead
// (`bake-font-atlas`), and a start reads the texture and the glyphs back into ImGui's atlas.

#include <cstdint>
#include <span>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace render {

struct InterfaceFonts {
    ImFont* small = nullptr; // baked at a size for captions and labels
    ImFont* large = nullptr; // for titles and scores
};

// Bakes the interface's two sizes of the font in `fontFile` (Latin and Cyrillic) into the empty `atlas`;
// false when the font cannot be read.
bool bakeInterfaceFonts(ImFontAtlas& atlas, const char* fontFile);

// A baked atlas (its texture, and every glyph and measure of its fonts) as a file's bytes.
std::vector<uint8_t> atlasFileBytes(const ImFontAtlas& atlas);

// Fills the empty `atlas` from a file's bytes as atlasFileBytes wrote them, built and ready for a frame;
// false, with the atlas left empty, when the bytes are not such a file (damaged, cut short, or written by
// another version of Dear ImGui).
bool readAtlasFile(ImFontAtlas& atlas, std::span<const uint8_t> bytes);

// The current ImGui context's interface fonts from the atlas file at `path`; when it cannot be read the
// texts still show, in ImGui's own Latin-only font, and standard error says why.
InterfaceFonts loadInterfaceFonts(const char* path);

} // namespace render
