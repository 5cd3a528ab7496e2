/*
 * Turns a built Dear ImGui font atlas into a compact byte sequence and back, so a start can skip
 * rasterising. bakeInterfaceFonts builds the atlas from a font file and atlasFileBytes writes it
 * through Writer; loadInterfaceFonts reads the file whole and readAtlasFile takes it apart through
 * Reader. The two directions share no description of the format, so their fields must keep the
 * same order and types. Each read is checked, and a refusal anywhere clears the atlas, after which
 * loadInterfaceFonts falls back to ImGui's default font.
 */
#include "app/render/FontAtlas.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

#include <imgui.h>

namespace render {

static_assert(std::endian::native == std::endian::little,
              "the atlas file is written as the machine holds it");

namespace {

// The file's first eight bytes, compared before anything else is read. A changed layout is told
// from the old one only if these bytes, or ImGui's version number, change with it.
constexpr char kMagic[8] = {'D', 'B', 'F', 'O', 'N', 'T', 'S', '1'};
// The atlas's measures are only good for the Dear ImGui that baked them.
constexpr uint32_t kImGuiVersion = IMGUI_VERSION_NUM;
// The order counts as well as the number: bakeInterfaceFonts adds the small font first, and
// loadInterfaceFonts takes entry 0 as small and entry 1 as large.
constexpr int kFontCount = 2; // small and large
// Limits each side before memory is taken for the texture: at most 16384 * 16384 = 268,435,456
// bytes, which still fits a 32-bit size_t.
constexpr int kLargestSide = 16384;

class Writer {
  public:
    // Copies the value's bytes as they lie in memory, with no padding between values. An array
    // counts as one value, so the magic and ImGui's table of line coordinates go out whole.
    template <typename T> void put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        out_.insert(out_.end(), bytes, bytes + sizeof(T));
    }
    void putBytes(const uint8_t* bytes, size_t count) { out_.insert(out_.end(), bytes, bytes + count); }
    // Seven bits a byte, the lowest first; the top bit says another byte follows.
    void putCount(size_t count) {
        // For 300 the low seven bits are 0x2C, written as 0xAC because more follows; 300 >> 7
        // leaves 2, written as 0x02. A count below 128 takes one byte.
        for (; count >= 0x80; count >>= 7)
            out_.push_back(static_cast<uint8_t>(count | 0x80));
        out_.push_back(static_cast<uint8_t>(count));
    }
    // Moves the bytes out, so this is the writer's last call.
    std::vector<uint8_t> done() { return std::move(out_); }

  private:
    std::vector<uint8_t> out_;
};

// Walks through borrowed bytes from front to back, left_ being what has not been read yet. The
// bytes must outlive the reader and the spans it hands out. A value that does not fit in the rest
// is refused before anything is copied.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : left_(bytes) {}
    // Copies with memcpy because a value may start at any address in the file, aligned or not.
    template <typename T> bool take(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (left_.size() < sizeof(T)) return false;
        std::memcpy(&value, left_.data(), sizeof(T));
        left_ = left_.subspan(sizeof(T));
        return true;
    }
    bool takeCount(size_t& count) {
        count = 0;
        // Takes five bytes at most, with shifts 0, 7, 14, 21 and 28. If the fifth still announces
        // another, the count is refused, so damaged input cannot push the shift further.
        for (int shift = 0; shift < 32; shift += 7) {
            uint8_t byte = 0;
            if (!take(byte)) return false;
            count |= size_t{byte & 0x7fu} << shift;
            if ((byte & 0x80) == 0) return true;
        }
        return false;
    }
    // Too few bytes left gives an empty span and moves nothing, so the caller compares the size it
    // got with the size it asked for.
    std::span<const uint8_t> takeBytes(size_t count) {
        if (left_.size() < count) return {};
        const std::span<const uint8_t> taken = left_.first(count);
        left_ = left_.subspan(count);
        return taken;
    }
    bool atEnd() const { return left_.empty(); }

  private:
    std::span<const uint8_t> left_;
};

// A glyph's fields one by one: ImFontGlyph packs its flags into bit-fields.
void putGlyph(Writer& out, const ImFontGlyph& glyph) {
    out.put(static_cast<uint32_t>(glyph.Codepoint));
    // Bit 0 is Colored and bit 1 is Visible, so a visible, uncoloured glyph is written as 2.
    // takeGlyph refuses values above 3, which this cannot produce.
    out.put(static_cast<uint8_t>((glyph.Colored ? 1 : 0) | (glyph.Visible ? 2 : 0)));
    for (const float value :
         {glyph.AdvanceX, glyph.X0, glyph.Y0, glyph.X1, glyph.Y1, glyph.U0, glyph.V0, glyph.U1, glyph.V1})
        out.put(value);
}

bool takeGlyph(Reader& in, ImFontGlyph& glyph) {
    uint32_t codepoint = 0;
    uint8_t flags = 0;
    // The codepoint is limited because ImGui's lookup table is sized by the largest one: a damaged
    // value could otherwise ask for a huge table.
    if (!in.take(codepoint) || !in.take(flags) || codepoint > IM_UNICODE_CODEPOINT_MAX || flags > 3)
        return false;
    glyph.Codepoint = codepoint;
    glyph.Colored = (flags & 1) != 0;
    glyph.Visible = (flags & 2) != 0;
    for (float* value : {&glyph.AdvanceX, &glyph.X0, &glyph.Y0, &glyph.X1, &glyph.Y1, &glyph.U0, &glyph.V0,
                         &glyph.U1, &glyph.V1})
        if (!in.take(*value)) return false;
    return true;
}

// Reads one font's measures and then its glyphs, in the order atlasFileBytes writes them. The
// lookup table is left to takeAtlas.
bool takeFont(Reader& in, ImFont& font) {
    uint32_t glyphs = 0;
    if (!in.take(font.FontSize) || !in.take(font.Scale) || !in.take(font.Ascent) || !in.take(font.Descent) ||
        !in.take(font.FallbackChar) || !in.take(font.EllipsisChar) || !in.take(font.DotChar) ||
        !in.take(font.MetricsTotalSurface) || !in.take(glyphs))
        return false;
    if (glyphs == 0 || glyphs >= 0xFFFF) return false; // ImGui indexes glyphs with 16 bits, -1 reserved
    font.Glyphs.resize(static_cast<int>(glyphs));
    for (ImFontGlyph& glyph : font.Glyphs)
        if (!takeGlyph(in, glyph)) return false;
    return true;
}

// The texture is mostly empty: it is kept as runs, each of empty texels and then of texels as they are,
// a third of its size: the page reads it out of the offline cache at every start.
void putTexture(Writer& out, std::span<const uint8_t> texels) {
    // Texels 0 0 0 5 7 0 become the counts 3 and 2 with the bytes 5 7, then the counts 1 and 0
    // with no bytes. Each round covers at least one texel, because a texel is either zero or not,
    // so the loop ends.
    for (size_t at = 0; at < texels.size();) {
        size_t empty = 0, kept = 0;
        while (at + empty < texels.size() && texels[at + empty] == 0)
            ++empty;
        while (at + empty + kept < texels.size() && texels[at + empty + kept] != 0)
            ++kept;
        out.putCount(empty);
        out.putCount(kept);
        out.putBytes(texels.data() + at + empty, kept);
        at += empty + kept;
    }
}

bool takeTexture(Reader& in, std::span<uint8_t> texels) {
    for (size_t at = 0; at < texels.size();) {
        size_t empty = 0, kept = 0;
        // Both counts are compared with the room left, not added to the position first, so a huge
        // count can neither wrap round nor write past the texture.
        if (!in.takeCount(empty) || empty > texels.size() - at) return false;
        std::memset(texels.data() + at, 0, empty);
        at += empty;
        // A pair of two zero counts would cover nothing; putTexture never writes one, so it marks
        // damaged input.
        if (!in.takeCount(kept) || kept > texels.size() - at || empty + kept == 0) return false;
        const std::span<const uint8_t> bytes = in.takeBytes(kept);
        if (bytes.size() != kept) return false;
        std::memcpy(texels.data() + at, bytes.data(), kept);
        at += kept;
    }
    return true;
}

// Checks the header, then fills the atlas font by font and the texture last. On false the atlas
// may be half filled: readAtlasFile is the one that clears it.
bool takeAtlas(Reader& in, ImFontAtlas& atlas) {
    char magic[sizeof kMagic] = {};
    uint32_t version = 0, width = 0, height = 0, fonts = 0;
    if (!in.take(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !in.take(version) ||
        version != kImGuiVersion || !in.take(width) || !in.take(height) || width == 0 || height == 0 ||
        width > kLargestSide || height > kLargestSide || !in.take(atlas.TexUvScale) ||
        !in.take(atlas.TexUvWhitePixel) || !in.take(atlas.TexUvLines) || !in.take(fonts) ||
        fonts != kFontCount)
        return false;
    for (uint32_t i = 0; i < fonts; ++i) {
        ImFont* font = IM_NEW(ImFont);
        atlas.Fonts.push_back(font); // the atlas owns it from here, also when the rest is refused
        font->ContainerAtlas = &atlas;
        if (!takeFont(in, *font)) return false;
        // The index tables follow from the glyphs, as ImGui's own build makes them.
        font->BuildLookupTable();
    }
    const size_t size = size_t{width} * height;
    // Taken from ImGui's allocator because the atlas frees it the same way, and stored in the
    // atlas at once so that Clear releases it when the texture is refused.
    atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(size));
    // Bytes left over after the texture also mean that this is not a file atlasFileBytes wrote.
    if (!takeTexture(in, {atlas.TexPixelsAlpha8, size}) || !in.atEnd()) return false;
    atlas.TexWidth = static_cast<int>(width);
    atlas.TexHeight = static_cast<int>(height);
    atlas.TexReady = true;
    return true;
}

// In one read: a stream's iterators would take the atlas's hundreds of kilobytes a byte at a time.
std::optional<std::vector<uint8_t>> wholeFile(const char* path) {
    // The file is closed on every return; a failed open leaves a null pointer, for which
    // unique_ptr does not call fclose.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A short read counts as a failure. An empty file does not: it gives an empty vector, which
    // takeAtlas then refuses at the magic.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
    return bytes;
}

} // namespace

bool bakeInterfaceFonts(ImFontAtlas& atlas, const char* fontFile) {
    // ImGui keeps this pointer rather than a copy of the ranges, so they must live until the atlas
    // is built.
    static const ImWchar* const ranges = atlas.GetGlyphRangesCyrillic(); // Latin and Cyrillic
    // Small text is placed between pixels, which two samples across each pixel keep smooth; large glyphs
    // gain nothing visible from it, and at 72 pixels they are most of the atlas.
    ImFontConfig smallConfig;
    smallConfig.OversampleH = 2;
    ImFontConfig largeConfig;
    largeConfig.OversampleH = 1;
    const bool added = atlas.AddFontFromFileTTF(fontFile, 30.0f, &smallConfig, ranges) &&
                       atlas.AddFontFromFileTTF(fontFile, 72.0f, &largeConfig, ranges);
    if (!added || !atlas.Build()) {
        atlas.Clear();
        return false;
    }
    return true;
}

// Needs a built atlas whose one-byte-per-texel texture is still held. The sequence of puts is the
// file format itself: takeAtlas and takeFont take the same fields in the same order, so a field
// added here must be added there too.
std::vector<uint8_t> atlasFileBytes(const ImFontAtlas& atlas) {
    Writer out;
    out.put(kMagic);
    out.put(kImGuiVersion);
    out.put(static_cast<uint32_t>(atlas.TexWidth));
    out.put(static_cast<uint32_t>(atlas.TexHeight));
    out.put(atlas.TexUvScale);
    out.put(atlas.TexUvWhitePixel);
    out.put(atlas.TexUvLines);
    out.put(static_cast<uint32_t>(atlas.Fonts.Size));
    for (const ImFont* font : atlas.Fonts) {
        out.put(font->FontSize);
        out.put(font->Scale);
        out.put(font->Ascent);
        out.put(font->Descent);
        out.put(font->FallbackChar);
        out.put(font->EllipsisChar);
        out.put(font->DotChar);
        out.put(font->MetricsTotalSurface);
        out.put(static_cast<uint32_t>(font->Glyphs.Size));
        for (const ImFontGlyph& glyph : font->Glyphs)
            putGlyph(out, glyph);
    }
    putTexture(out, {atlas.TexPixelsAlpha8, static_cast<size_t>(atlas.TexWidth) * atlas.TexHeight});
    return out.done();
}

bool readAtlasFile(ImFontAtlas& atlas, std::span<const uint8_t> bytes) {
    Reader in(bytes);
    if (takeAtlas(in, atlas)) return true;
    atlas.Clear();
    return false;
}

InterfaceFonts loadInterfaceFonts(const char* path) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const std::optional<std::vector<uint8_t>> bytes = wholeFile(path);
    // bytes tells the two failures apart in the message below: without a value the file could not
    // be read, with one its content was refused.
    if (bytes && readAtlasFile(atlas, *bytes)) return {atlas.Fonts[0], atlas.Fonts[1]};
    std::fprintf(stderr, "dodgeball: the interface's font atlas %s %s; texts are shown in a plain font\n",
                 path, bytes ? "is damaged or from another build" : "cannot be read");
    // readAtlasFile has cleared whatever it had filled, so the default font joins an empty atlas.
    // It serves as both sizes, so callers get two usable pointers either way.
    ImFont* plain = atlas.AddFontDefault();
    return {plain, plain};
}

} // namespace render
