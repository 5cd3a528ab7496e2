// The interface's font atlas baked once into a file: read back, it is the atlas Dear ImGui bakes (texture,
// glyphs, measures, index tables), the build's own file is this font's, anything else is refused whole,
// and a front end without the file still has a font to show its texts in.

#include "app/render/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <imgui.h>

namespace {

// Field by field: ImFontGlyph packs its flags into bit-fields.
void expectSameGlyphs(const ImFont& baked, const ImFont& read) {
    // The loop below indexes both fonts by the baked count, so a shorter list must stop here. The
    // assertion leaves only this function: the caller goes on to its table checks.
    ASSERT_EQ(baked.Glyphs.Size, read.Glyphs.Size);
    for (int i = 0; i < baked.Glyphs.Size; ++i) {
        const ImFontGlyph& a = baked.Glyphs[i];
        const ImFontGlyph& b = read.Glyphs[i];
        SCOPED_TRACE("glyph " + std::to_string(a.Codepoint));
        EXPECT_EQ(a.Codepoint, b.Codepoint);
        EXPECT_EQ(a.Visible, b.Visible);
        EXPECT_EQ(a.Colored, b.Colored);
        // Gathered into plain float arrays, which have no padding, so that memcmp can demand the
        // same bits in each measure rather than merely close values.
        const float fieldsA[] = {a.AdvanceX, a.X0, a.Y0, a.X1, a.Y1, a.U0, a.V0, a.U1, a.V1};
        const float fieldsB[] = {b.AdvanceX, b.X0, b.Y0, b.X1, b.Y1, b.U0, b.V0, b.U1, b.V1};
        EXPECT_EQ(0, std::memcmp(fieldsA, fieldsB, sizeof fieldsA));
    }
}

// Compares the plain measures first, then the glyphs, then the lookup tables, and last the outcome
// of a real text layout, which draws on all of them.
void expectSameFont(const ImFont& baked, const ImFont& read) {
    EXPECT_EQ(baked.FontSize, read.FontSize);
    EXPECT_EQ(baked.Ascent, read.Ascent);
    EXPECT_EQ(baked.Descent, read.Descent);
    EXPECT_EQ(baked.FallbackChar, read.FallbackChar);
    EXPECT_EQ(baked.FallbackAdvanceX, read.FallbackAdvanceX);
    EXPECT_EQ(baked.EllipsisChar, read.EllipsisChar);
    EXPECT_EQ(baked.DotChar, read.DotChar);
    // The pointer is checked before it is followed below. Each font points at a glyph of its own,
    // so the codepoints are compared and not the addresses.
    ASSERT_NE(read.FallbackGlyph, nullptr);
    EXPECT_EQ(baked.FallbackGlyph->Codepoint, read.FallbackGlyph->Codepoint);
    EXPECT_TRUE(read.IsLoaded());
    expectSameGlyphs(baked, read);
    // The index tables a text's layout goes through.
    ASSERT_EQ(baked.IndexLookup.Size, read.IndexLookup.Size);
    // The byte count comes from the baked table alone; the size assertion just above is what makes
    // it hold for the other one too.
    EXPECT_EQ(0,
              std::memcmp(baked.IndexLookup.Data, read.IndexLookup.Data, baked.IndexLookup.size_in_bytes()));
    ASSERT_EQ(baked.IndexAdvanceX.Size, read.IndexAdvanceX.Size);
    EXPECT_EQ(0, std::memcmp(baked.IndexAdvanceX.Data, read.IndexAdvanceX.Data,
                             baked.IndexAdvanceX.size_in_bytes()));
    // The layout below wraps at 200 pixels within a limit of 500, so word wrapping is exercised
    // along with the advances.
    const char* text =
        "Match 3 \xd0\x9c\xd0\xb0\xd1\x82\xd1\x87 \t\xe2\x80\xa6 \xef\xbf\xbd"; // Cyrillic, tab, a missing
                                                                                // glyph
    EXPECT_EQ(baked.CalcTextSizeA(baked.FontSize, 500.0f, 200.0f, text).x,
              read.CalcTextSizeA(read.FontSize, 500.0f, 200.0f, text).x);
}

// A Dear ImGui context for one test, which writes no settings file.
struct ImGuiForATest {
    // Created without a shared atlas, the context owns the one in its IO, so fonts loaded into it
    // are valid only while this object lives.
    ImGuiForATest() {
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
    }
    ~ImGuiForATest() { ImGui::DestroyContext(); }
};

// Bakes the atlas once for the whole suite and keeps it with its file bytes in statics. Tests
// reach both through const references, so none can change what the next one compares against.
class FontAtlasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        baked_ = new ImFontAtlas;
        ASSERT_TRUE(render::bakeInterfaceFonts(*baked_, DODGEBALL_FONT_FILE));
        bytes_ = new std::vector<uint8_t>(render::atlasFileBytes(*baked_));
    }
    static void TearDownTestSuite() {
        delete baked_;
        delete bytes_;
    }
    static const ImFontAtlas& baked() { return *baked_; }
    static const std::vector<uint8_t>& bytes() { return *bytes_; }

  private:
    static inline ImFontAtlas* baked_ = nullptr;
    static inline std::vector<uint8_t>* bytes_ = nullptr;
};

// A round trip: the suite's bytes are read into an empty atlas, which is compared with the baked
// one part by part and then written out again.
TEST_F(FontAtlasTest, ReadBackItIsTheAtlasImGuiBaked) {
    ImFontAtlas read;
    ASSERT_TRUE(render::readAtlasFile(read, bytes()));
    EXPECT_TRUE(read.IsBuilt());
    ASSERT_EQ(read.TexWidth, baked().TexWidth);
    ASSERT_EQ(read.TexHeight, baked().TexHeight);
    // One byte per texel, so width times height is the whole texture. The sizes were asserted
    // equal first, which keeps the comparison inside both buffers.
    EXPECT_EQ(0, std::memcmp(read.TexPixelsAlpha8, baked().TexPixelsAlpha8,
                             static_cast<size_t>(read.TexWidth) * read.TexHeight));
    EXPECT_EQ(read.TexUvScale.x, baked().TexUvScale.x);
    EXPECT_EQ(read.TexUvScale.y, baked().TexUvScale.y);
    EXPECT_EQ(read.TexUvWhitePixel.x, baked().TexUvWhitePixel.x);
    EXPECT_EQ(read.TexUvWhitePixel.y, baked().TexUvWhitePixel.y);
    EXPECT_EQ(0, std::memcmp(read.TexUvLines, baked().TexUvLines, sizeof read.TexUvLines));
    ASSERT_EQ(read.Fonts.Size, 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("font " + std::to_string(i));
        expectSameFont(*baked().Fonts[i], *read.Fonts[i]);
    }
    EXPECT_EQ(read.Fonts[0]->FontSize, 30.0f);
    EXPECT_EQ(read.Fonts[1]->FontSize, 72.0f);
    // The lookup without fallback returns null for an absent glyph; the ordinary one would hand
    // back the fallback glyph and hide the gap.
    EXPECT_NE(read.Fonts[1]->FindGlyphNoFallback(0x0416), nullptr) << "Cyrillic is baked";
    // Written again, the same file: nothing is lost on the way.
    EXPECT_EQ(render::atlasFileBytes(read), bytes());
}

// Compares whole files byte for byte, so a built file left over from another font or another bake
// fails here, as would a bake that varied from run to run.
TEST_F(FontAtlasTest, TheBuildsAtlasFileIsThisFontsAtlas) {
    std::ifstream file(DODGEBALL_FONT_ATLAS, std::ios::binary);
    ASSERT_TRUE(file) << DODGEBALL_FONT_ATLAS;
    const std::vector<uint8_t> built{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(built, bytes());
}

TEST_F(FontAtlasTest, AnythingButSuchAFileIsRefusedAndLeavesTheAtlasEmpty) {
    // Overwrites bytes in a copy without changing its length, so the offset plus the values must
    // fit inside the file.
    const auto changed = [&](size_t at, std::initializer_list<uint8_t> values) {
        std::vector<uint8_t> b = bytes();
        std::copy(values.begin(), values.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    const auto cut = [&](size_t size) {
        return std::vector<uint8_t>(bytes().begin(), bytes().begin() + size);
    };
    // magic (8 bytes), ImGui's version, width, height, then the texture's measures and the font count
    constexpr size_t kFontCountAt = 8 + 4 + 4 + 4 + 8 + 8 + (IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1) * 16;
    std::vector<uint8_t> longer = bytes();
    longer.push_back(0);
    // By the layout above, the version is at 8, the width at 12, the height at 16 and the measures
    // start at 20, so a cut at 20 ends just before the measures. The version byte plus one differs
    // even when it wraps from 255 to 0.
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"another magic", changed(0, {'X'})},
        {"another ImGui", changed(8, {static_cast<uint8_t>(bytes()[8] + 1)})},
        {"no width", changed(12, {0, 0, 0, 0})},
        {"runs for more texels than the texture has", changed(16, {1, 0, 0, 0})},
        {"three fonts", changed(kFontCountAt, {3})},
        {"cut in the header", cut(20)},
        {"cut in the first font's glyphs", cut(kFontCountAt + 4 + 200)},
        {"cut in the texture", cut(bytes().size() - 1)},
        {"a byte too many", longer},
    };
    // Each case gets a fresh atlas, so whatever is found in it afterwards was left by that refused
    // read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImFontAtlas atlas;
        EXPECT_FALSE(render::readAtlasFile(atlas, c.file));
        EXPECT_EQ(atlas.Fonts.Size, 0);
        EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
        EXPECT_FALSE(atlas.IsBuilt());
    }
}

TEST_F(FontAtlasTest, WithoutTheFileTextsAreShownInImGuisOwnFont) {
    const ImGuiForATest imgui;
    const render::InterfaceFonts fonts = render::loadInterfaceFonts("/nonexistent/font-atlas.bin");
    ASSERT_NE(fonts.small, nullptr);
    // The same pointer serves for both sizes, so callers need no separate check for a missing
    // large font.
    EXPECT_EQ(fonts.small, fonts.large);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels builds the atlas if that has not happened yet, so it comes before the
    // text is measured.
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    EXPECT_NE(pixels, nullptr);
    EXPECT_GT(fonts.small->CalcTextSizeA(fonts.small->FontSize, 1000.0f, 0.0f, "Play").x, 0.0f);
}

TEST_F(FontAtlasTest, WithTheFileAFrameHasBothSizes) {
    const ImGuiForATest imgui;
    const render::InterfaceFonts fonts = render::loadInterfaceFonts(DODGEBALL_FONT_ATLAS);
    ASSERT_NE(fonts.small, nullptr);
    ASSERT_NE(fonts.large, nullptr);
    EXPECT_EQ(fonts.small->FontSize, 30.0f);
    EXPECT_EQ(fonts.large->FontSize, 72.0f);
    // A whole frame over the read atlas: ImGui asks for no build of its own.
    ImGuiIO& io = ImGui::GetIO();
    // No platform backend runs here to fill these in. The size also sets the clip rectangle of the
    // background list, outside which text is dropped.
    io.DisplaySize = ImVec2(540, 960);
    io.DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
    // The background list needs no window. The first letter is U+0416, so a Cyrillic glyph of the
    // large font is drawn too.
    ImGui::GetBackgroundDrawList()->AddText(fonts.large, 72.0f, ImVec2(10, 10), 0xffffffff, "\xd0\x96 Go");
    ImGui::Render();
    // The draw data is there only after Render. Each visible glyph adds vertices and a space adds
    // none, so a count above zero means letters were really laid out.
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
}

} // namespace
