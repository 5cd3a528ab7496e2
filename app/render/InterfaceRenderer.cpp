#include "app/render/InterfaceRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/core/GameObject.h"
#include "platform/ui/TextUnits.h"
#include "scene/GameReadout.h"

namespace render {

using platform::Color;
using platform::Rect;
using platform::Vec2;

namespace {

constexpr Color kInk{0.1f, 0.1f, 0.14f, 1.0f};
constexpr Color kGold{0.98f, 0.75f, 0.2f, 1.0f};

ImU32 packed(Color c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color lighter(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
Color darker(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
ImVec2 im(Vec2 v) { return ImVec2(v.x, v.y); }

bool startsWith(const platform::Picture* picture, std::string_view prefix) {
    return picture && std::string_view(picture->name).starts_with(prefix);
}

Rect toScreen(const platform::Canvas& canvas, Rect r, Vec2 pixels) {
    return {canvas.canvasToScreen(r.min, pixels), canvas.canvasToScreen(r.max, pixels)};
}

// The stacked list an object lies in, if any: a list holds more rows than its box may show, and the rows
// past its end are cut off there instead of running over what lies below.
const platform::GameObject* enclosingList(const platform::GameObject& object) {
    for (const platform::Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<platform::VerticalLayout>()) return &t->gameObject();
    return nullptr;
}

// A rounded shape with a lighter upper half, the way glossy mobile buttons and panels look.
void glossyRect(ImDrawList& list, Rect r, Color c, float rounding) {
    list.AddRectFilled(im(r.min), im(r.max), packed(c), rounding);
    const Vec2 mid{r.max.x, r.min.y + r.size().y * 0.5f};
    list.AddRectFilled(im(r.min), im(mid), packed(lighter(c, 0.16f), 0.55f), rounding,
                       ImDrawFlags_RoundCornersTop);
}

void drawLock(ImDrawList& list, Rect r, Color c) {
    const Vec2 centre = r.center();
    const float s = std::min(r.size().x, r.size().y) * 0.5f;
    const ImU32 col = packed(c);
    list.AddRectFilled(ImVec2(centre.x - s * 0.7f, centre.y - s * 0.1f),
                       ImVec2(centre.x + s * 0.7f, centre.y + s * 0.85f), col, s * 0.15f);
    list.PathArcTo(ImVec2(centre.x, centre.y - s * 0.1f), s * 0.45f, 3.14159f, 2.0f * 3.14159f, 16);
    list.PathStroke(col, 0, s * 0.18f);
    list.AddCircleFilled(ImVec2(centre.x, centre.y + s * 0.35f), s * 0.13f, packed(darker(c, 0.6f)));
}

// A tick box: a rounded square with a rim, and a drawn tick when ticked (the font has no tick glyph).
void drawTickBox(ImDrawList& list, Rect r, Color c, bool ticked) {
    const float s = std::min(r.size().x, r.size().y);
    const float rounding = s * 0.18f;
    const Vec2 centre = r.center();
    const ImVec2 lo(centre.x - s * 0.5f, centre.y - s * 0.5f), hi(centre.x + s * 0.5f, centre.y + s * 0.5f);
    list.AddRectFilled(ImVec2(lo.x, lo.y + s * 0.06f), ImVec2(hi.x, hi.y + s * 0.06f),
                       packed(darker(c, 0.35f)), rounding);
    list.AddRectFilled(lo, hi, packed(c), rounding);
    list.AddRect(lo, hi, packed(darker(c, 0.45f)), rounding, 0, std::max(2.0f, s * 0.05f));
    if (!ticked) return;
    const ImVec2 tick[] = {ImVec2(centre.x - s * 0.27f, centre.y + s * 0.02f),
                           ImVec2(centre.x - s * 0.07f, centre.y + s * 0.22f),
                           ImVec2(centre.x + s * 0.29f, centre.y - s * 0.2f)};
    list.AddPolyline(tick, 3, packed({1, 1, 1, c.a}), 0, std::max(3.0f, s * 0.12f));
}

void drawMedal(ImDrawList& list, Rect r, Color c) {
    const Vec2 centre = r.center();
    const float radius = std::min(r.size().x, r.size().y) * 0.5f;
    list.AddCircleFilled(im(centre), radius, packed(darker(c, 0.25f)), 40);
    list.AddCircleFilled(im(centre), radius * 0.82f, packed(c), 40);
    list.AddCircleFilled(ImVec2(centre.x - radius * 0.25f, centre.y - radius * 0.3f), radius * 0.25f,
                         packed(lighter(c, 0.5f), 0.6f), 20);
}

void drawRibbon(ImDrawList& list, Rect r, Color c) {
    const float notch = r.size().y * 0.35f;
    const ImU32 tail = packed(darker(c, 0.3f));
    for (float side : {-1.0f, 1.0f}) {
        const float outer = side < 0 ? r.min.x - notch : r.max.x + notch;
        const float inner = side < 0 ? r.min.x + notch : r.max.x - notch;
        const float y0 = r.min.y + r.size().y * 0.2f, y1 = r.max.y + r.size().y * 0.2f;
        list.AddQuadFilled(ImVec2(inner, y0), ImVec2(outer, y0),
                           ImVec2(outer + side * -notch * 0.6f, (y0 + y1) * 0.5f), ImVec2(inner, y1), tail);
        list.AddTriangleFilled(ImVec2(outer + side * -notch * 0.6f, (y0 + y1) * 0.5f), ImVec2(outer, y0),
                               ImVec2(outer, y1), tail);
    }
    glossyRect(list, r, c, r.size().y * 0.12f);
}

// The shop and statistics backgrounds: solid behind the tabs and the buttons, and a clear window in the
// middle where the showroom's characters stand in the outfit being chosen.
void drawShowroomWindow(ImDrawList& list, Rect r, Color c) {
    const float h = r.size().y;
    const float stops[] = {0.0f, 0.2f, 0.34f, 0.66f, 0.8f, 1.0f};
    const float alphas[] = {1.0f, 1.0f, 0.2f, 0.2f, 1.0f, 1.0f};
    for (int i = 0; i + 1 < 6; ++i) {
        const ImU32 top = packed(c, alphas[i]), bottom = packed(c, alphas[i + 1]);
        list.AddRectFilledMultiColor(ImVec2(r.min.x, r.min.y + h * stops[i]),
                                     ImVec2(r.max.x, r.min.y + h * stops[i + 1]), top, top, bottom, bottom);
    }
}

platform::WidgetRole roleOf(const platform::GameObject& object) {
    const auto* widget = object.getComponent<platform::Widget>();
    return widget ? widget->role() : platform::WidgetRole::Plain;
}

// The shop's tabs and item tiles are unpressable while chosen (the open tab, the worn item).
bool isChosenInShop(const platform::GameObject& object) {
    const platform::WidgetRole role = roleOf(object);
    return role == platform::WidgetRole::ShopTab || role == platform::WidgetRole::ShopItem;
}

// A gold rim round the chosen tab or worn item; a worn item also gets a tick in its corner.
void drawChosenMark(ImDrawList& list, Rect r, float scale, bool worn) {
    const float rounding = std::min(36.0f * scale, std::min(r.size().x, r.size().y) * 0.5f);
    list.AddRect(ImVec2(r.min.x - 3, r.min.y - 3), ImVec2(r.max.x + 3, r.max.y + 3), packed(kGold), rounding,
                 0, std::max(3.0f, 8.0f * scale));
    if (!worn) return;
    const float s = std::min(r.size().x, r.size().y) * 0.34f;
    const Rect badge{{r.max.x - s * 0.9f, r.min.y - s * 0.1f}, {r.max.x + s * 0.1f, r.min.y + s * 0.9f}};
    drawTickBox(list, badge, {0.08f, 0.45f, 0.18f, 1.0f}, true);
}

// A small picture of the garment in its own colour, with a dark rim so that it shows on the tile.
void drawGarment(ImDrawList& list, platform::GarmentPicture garment, Rect r, Color colour) {
    const Vec2 c = r.center();
    const float s = std::min(r.size().x, r.size().y) * 0.32f;
    const ImU32 fill = packed(colour), rim = packed({0.05f, 0.05f, 0.1f, 1.0f});
    const float line = std::max(1.5f, s * 0.08f);
    const auto box = [&](float x0, float y0, float x1, float y1, float round) {
        list.AddRectFilled(ImVec2(c.x + x0 * s, c.y + y0 * s), ImVec2(c.x + x1 * s, c.y + y1 * s), fill,
                           round * s);
        list.AddRect(ImVec2(c.x + x0 * s, c.y + y0 * s), ImVec2(c.x + x1 * s, c.y + y1 * s), rim, round * s,
                     0, line);
    };
    using platform::GarmentPicture;
    switch (garment) {
    case GarmentPicture::Shorts: // a waistband and two legs
        box(-0.8f, -0.6f, -0.05f, 0.7f, 0.1f);
        box(0.05f, -0.6f, 0.8f, 0.7f, 0.1f);
        box(-0.8f, -0.75f, 0.8f, -0.35f, 0.1f);
        break;
    case GarmentPicture::Shirt: // a body and two sleeves
        box(-1.0f, -0.7f, -0.45f, -0.05f, 0.1f);
        box(0.45f, -0.7f, 1.0f, -0.05f, 0.1f);
        box(-0.55f, -0.8f, 0.55f, 0.85f, 0.12f);
        break;
    case GarmentPicture::Shoes: // a pair
        box(-0.95f, 0.0f, -0.08f, 0.55f, 0.25f);
        box(0.08f, 0.0f, 0.95f, 0.55f, 0.25f);
        break;
    case GarmentPicture::Hat: // a crown on a brim
        box(-0.55f, -0.7f, 0.55f, 0.25f, 0.4f);
        box(-0.95f, 0.15f, 0.95f, 0.45f, 0.15f);
        break;
    case GarmentPicture::Gloves: // a pair of mitts
        box(-0.9f, -0.6f, -0.15f, 0.7f, 0.35f);
        box(0.15f, -0.6f, 0.9f, 0.7f, 0.35f);
        break;
    case GarmentPicture::None:
        break;
    }
}

// Grey with a hint of its colour, and see-through: plainly not pressable.
Color disabledLook(Color c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const Color flat{0.45f * c.r + 0.55f * grey, 0.45f * c.g + 0.55f * grey, 0.45f * c.b + 0.55f * grey,
                     c.a * 0.55f};
    return darker(flat, 0.2f);
}

// A full fire-shot bar is ready to throw: it glows, beating about twice a second.
void drawReadyGlow(ImDrawList& list, Rect r, float scale, double seconds) {
    const float beat = 0.5f + 0.5f * static_cast<float>(std::sin(seconds * 12.0));
    const float rounding = r.size().y * 0.5f;
    for (int ring = 1; ring <= 3; ++ring) {
        const float grow = (3.0f + 5.0f * beat) * scale * static_cast<float>(ring);
        list.AddRect(ImVec2(r.min.x - grow, r.min.y - grow), ImVec2(r.max.x + grow, r.max.y + grow),
                     packed({1.0f, 0.9f, 0.35f, 1.0f}, 0.5f / static_cast<float>(ring)), rounding + grow, 0,
                     std::max(2.0f, 6.0f * scale));
    }
    list.AddRectFilled(im(r.min), im(r.max), packed({1.0f, 1.0f, 0.8f, 1.0f}, 0.35f * beat), rounding);
}

bool isLitCover(const platform::GameObject& object, const scene::Readout& frame) {
    return frame.litCover && object.getComponent<platform::Button>() == frame.litCover;
}

// How far along a short flash that began at `since` is, 1 at its start and 0 once over.
float flash(double seconds, double since, double length) {
    return static_cast<float>(std::clamp(1.0 - (seconds - since) / length, 0.0, 1.0));
}

} // namespace

void InterfaceRenderer::drawText(ImDrawList& list, std::string_view text, Rect screen, float pixelSize,
                                 Color color, bool outlined) const {
    if (text.empty() || pixelSize < 1.0f || color.a <= 0.0f) return;
    ImFont* font = pixelSize > fonts_.small->FontSize * 1.15f ? fonts_.large : fonts_.small;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float width = std::max(screen.size().x, 1.0f);
    // Lines that fit the rectangle's width; when they are too many for its height the text gets smaller.
    constexpr int kMaxLines = 32;
    const char* lineStart[kMaxLines];
    const char* lineEnd[kMaxLines];
    int lines = 0;
    float size = pixelSize;
    for (int attempt = 0; attempt < 8; ++attempt) {
        lines = 0;
        const float scale = size / font->FontSize;
        for (const char* s = begin; s < end && lines < kMaxLines;) {
            const char* stop = font->CalcWordWrapPositionA(scale, s, end, width);
            if (stop == s) stop = s + 1;
            const char* newline =
                static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(stop - s)));
            if (newline) stop = newline;
            lineStart[lines] = s;
            lineEnd[lines] = stop;
            ++lines;
            s = stop;
            while (s < end && (*s == ' ' || *s == '\n')) {
                if (*s == '\n') {
                    ++s;
                    break;
                }
                ++s;
            }
        }
        float widest = 0.0f;
        for (int i = 0; i < lines; ++i)
            widest = std::max(widest, font->CalcTextSizeA(size, FLT_MAX, 0.0f, lineStart[i], lineEnd[i]).x);
        const bool fitsHeight =
            static_cast<float>(lines) * size * 1.05f <= std::max(screen.size().y, size) * 1.02f;
        if (fitsHeight && widest <= width * 1.01f) break;
        size *= 0.88f;
    }
    const float lineHeight = size * 1.05f;
    float y = screen.center().y - static_cast<float>(lines) * lineHeight * 0.5f;
    const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    const float shadowOffset = std::max(1.0f, size * 0.05f);
    for (int i = 0; i < lines; ++i, y += lineHeight) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, lineStart[i], lineEnd[i]).x;
        const ImVec2 at(std::round(screen.center().x - w * 0.5f), std::round(y));
        if (outlined) {
            // A dark rim all round: the glyphs read on anything, the bright court included.
            const float rim = std::max(1.5f, size * 0.07f);
            const ImU32 dark = packed({0.03f, 0.03f, 0.08f, 1.0f}, color.a);
            for (int k = 0; k < 8; ++k) {
                const float angle = 0.785398f * static_cast<float>(k);
                list.AddText(font, size, ImVec2(at.x + rim * std::cos(angle), at.y + rim * std::sin(angle)),
                             dark, lineStart[i], lineEnd[i]);
            }
        } else if (luminance > 0.5f) // a soft drop shadow lets light text read over panels
            list.AddText(font, size, ImVec2(at.x + shadowOffset, at.y + shadowOffset),
                         packed({0.0f, 0.0f, 0.05f, 0.45f}, color.a), lineStart[i], lineEnd[i]);
        list.AddText(font, size, at, packed(color), lineStart[i], lineEnd[i]);
    }
}

void InterfaceRenderer::drawImage(ImDrawList& list, const platform::Image& image, Color color, Rect r,
                                  float scale, bool button) const {
    const platform::Picture* picture = image.picture();
    const Color c = picture ? times(picture->tint, color) : color;
    if (c.a <= 0.0f) return;
    const Vec2 size = r.size();
    const float shortSide = std::min(size.x, size.y);
    if (startsWith(picture, "lock")) return drawLock(list, r, c);
    if (startsWith(picture, "tick-box"))
        return drawTickBox(list, r, c, std::string_view(picture->name) == "tick-box-ticked");
    if (startsWith(picture, "medal-back")) {
        // A medal's background fills up from the bottom by its fill amount; empty, nothing of it shows.
        const float fill = std::clamp(image.fillAmount(), 0.0f, 1.0f);
        if (fill <= 0.0f) return;
        list.PushClipRect(ImVec2(r.min.x, r.max.y - size.y * fill), im(r.max), true);
        drawMedal(list, r, c);
        list.PopClipRect();
        return;
    }
    if (startsWith(picture, "medal") && !startsWith(picture, "medal-bar")) return drawMedal(list, r, c);
    if (startsWith(picture, "badge") || startsWith(picture, "score-marker")) return drawMedal(list, r, c);
    if (startsWith(picture, "ribbon")) return drawRibbon(list, r, c);
    if (startsWith(picture, "unlock")) {
        // The gear still being earned is a closed box with a question mark on it.
        const float rounding = shortSide * 0.12f;
        list.AddRectFilled(im(r.min), im(r.max), packed({0.12f, 0.14f, 0.22f, c.a}), rounding);
        list.AddRect(im(r.min), im(r.max), packed(kGold, c.a), rounding, 0,
                     std::max(2.0f, shortSide * 0.03f));
        drawText(list, "?", r, shortSide * 0.6f, kGold);
        return;
    }
    if (startsWith(picture, "shop") || startsWith(picture, "stats")) return drawShowroomWindow(list, r, c);
    const float fill = std::clamp(image.fillAmount(), 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Rect shown = r;
    shown.max.x = r.min.x + size.x * fill;
    // Screen-filling shades and pictures stay square; everything else has rounded corners of one size.
    const Vec2 display{ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y};
    if (size.x >= display.x * 0.98f && size.y >= display.y * 0.98f) {
        list.AddRectFilled(im(shown.min), im(shown.max), packed(c));
        return;
    }
    const bool bar = startsWith(picture, "fire-bar") || startsWith(picture, "medal-bar") ||
                     startsWith(picture, "coin-bar");
    const float rounding =
        std::min({bar ? shortSide * 0.5f : 36.0f * scale, shortSide * 0.5f, shown.size().x * 0.5f});
    if (button) {
        // A darker lip under the face makes a button look pressable.
        const float lip = std::max(2.0f, 10.0f * scale);
        list.AddRectFilled(ImVec2(shown.min.x, shown.min.y + lip), ImVec2(shown.max.x, shown.max.y + lip),
                           packed(darker(c, 0.35f)), rounding);
    } else if (c.a > 0.9f && !bar) {
        list.AddRectFilled(ImVec2(shown.min.x + 3, shown.min.y + 5), ImVec2(shown.max.x + 3, shown.max.y + 5),
                           packed({0, 0, 0.05f, 0.22f}), rounding);
    }
    // Only small things (buttons, bars, badges) get the glossy upper half; a big panel stays calm.
    if (size.y < 260.0f * scale)
        glossyRect(list, shown, c, rounding);
    else
        list.AddRectFilled(im(shown.min), im(shown.max), packed(c), rounding);
    if (startsWith(picture, "coin-bar")) {
        const float radius = size.y * 0.34f;
        const ImVec2 coin(r.min.x + size.y * 0.55f, r.center().y);
        list.AddCircleFilled(coin, radius, packed({0.8f, 0.55f, 0.05f, 1}), 28);
        list.AddCircleFilled(coin, radius * 0.78f, packed({1.0f, 0.82f, 0.2f, 1}), 28);
    }
}

// An item tile of the shop: the garment it sells drawn on it, and a glow for a while once it is newly
// granted (shown by a purchase or the meter while the shop is open, not by opening its tab).
void InterfaceRenderer::drawItemTile(ImDrawList& list, const platform::GameObject& tile, Color colour, Rect r,
                                     float scale, double seconds) const {
    const auto* widget = tile.getComponent<platform::Widget>();
    if (!widget || widget->role() != platform::WidgetRole::ShopItem) return;
    if (const platform::GarmentPicture garment = widget->garment();
        garment != platform::GarmentPicture::None) {
        const float inset = std::min(r.size().x, r.size().y) * 0.12f;
        list.AddRectFilled(ImVec2(r.min.x + inset, r.min.y + inset), ImVec2(r.max.x - inset, r.max.y - inset),
                           packed({1, 1, 1, 0.85f}), inset);
        drawGarment(list, garment, r, colour);
    }
    // Newly granted: not drawn in the last frame, while the panel it lies on was.
    TileSeen& seen = tilesSeen_[&tile];
    const platform::Transform* panel = tile.transform().parent();
    const auto panelSeen = panel ? drawnFrame_.find(&panel->gameObject()) : drawnFrame_.end();
    if (seen.frame + 1 != frame_ && panelSeen != drawnFrame_.end() && panelSeen->second + 1 == frame_)
        seen.grantedAt = seconds;
    seen.frame = frame_;
    const float glow = flash(seconds, seen.grantedAt, 2.0);
    if (glow > 0.0f)
        for (int ring = 1; ring <= 3; ++ring) {
            const float grow = 6.0f * scale * static_cast<float>(ring);
            list.AddRect(ImVec2(r.min.x - grow, r.min.y - grow), ImVec2(r.max.x + grow, r.max.y + grow),
                         packed({1.0f, 0.9f, 0.35f, 1.0f}, glow / static_cast<float>(ring)),
                         36.0f * scale + grow, 0, std::max(2.0f, 5.0f * scale));
        }
}

void InterfaceRenderer::drawSlider(ImDrawList& list, const platform::Slider& slider, Rect r) const {
    const float range = slider.maxValue() - slider.minValue();
    const float t =
        range != 0.0f ? std::clamp((slider.value() - slider.minValue()) / range, 0.0f, 1.0f) : 0.0f;
    const float height = r.size().y;
    const float x = r.min.x + height * 0.5f + (r.size().x - height) * t;
    list.AddRectFilled(ImVec2(r.min.x, r.min.y + height * 0.3f), ImVec2(x, r.max.y - height * 0.3f),
                       packed({0.98f, 0.75f, 0.2f, 1}), height * 0.2f);
    list.AddCircleFilled(ImVec2(x, r.center().y + 2), height * 0.48f, packed({0, 0, 0.05f, 0.25f}), 28);
    list.AddCircleFilled(ImVec2(x, r.center().y), height * 0.46f, packed({1, 1, 1, 1}), 28);
}

void InterfaceRenderer::drawField(ImDrawList& list, const platform::InputField& field, Rect r, float scale,
                                  double seconds) const {
    const float size = 56.0f * scale;
    ImFont* font = size > fonts_.small->FontSize * 1.15f ? fonts_.large : fonts_.small;
    const auto widthOf = [&](const std::string& text) {
        return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x;
    };
    // A word being composed shows after the text, underlined, as it is typed; over a selected text it
    // stands in the selection's place, as the committed word will.
    const std::string& composing = field.composition();
    const std::string committed = field.allSelected() && !composing.empty() ? std::string() : field.text();
    const std::string shown = committed + composing;
    const float textWidth = widthOf(shown);
    const float left = r.center().x - textWidth * 0.5f;
    if (field.allSelected() && composing.empty() && !field.text().empty())
        list.AddRectFilled(ImVec2(left - 4.0f, r.center().y - size * 0.6f),
                           ImVec2(left + textWidth + 4.0f, r.center().y + size * 0.6f),
                           packed({0.55f, 0.75f, 1.0f, 1.0f}), 6.0f * scale);
    drawText(list, shown, r, size, kInk);
    if (!composing.empty()) {
        const float y = r.center().y + size * 0.45f;
        list.AddLine(ImVec2(left + widthOf(committed), y), ImVec2(left + textWidth, y), packed(kInk),
                     std::max(1.5f, 3.0f * scale));
    }
    // Typing that no longer fits flashes the rim red for a moment: the name is as long as it may be.
    if (field.refusedTyping() != refusedSeen_) {
        refusedSeen_ = field.refusedTyping();
        refusedAt_ = seconds;
    }
    const float refused = flash(seconds, refusedAt_, 0.6);
    if (refused > 0.0f)
        list.AddRect(ImVec2(r.min.x - 4, r.min.y - 4), ImVec2(r.max.x + 4, r.max.y + 4),
                     packed({0.95f, 0.2f, 0.2f, 1.0f}, refused), std::min(r.size().x, r.size().y) * 0.2f, 0,
                     std::max(3.0f, 8.0f * scale));
    if (!field.isFocused()) return;
    // While editing, the field says how full it is; full, the count and the rim turn red.
    const size_t units = platform::utf16Length(field.text());
    const bool full = field.maxUnits() > 0 && units >= field.maxUnits();
    constexpr Color kFull{0.85f, 0.15f, 0.15f, 1.0f};
    list.AddRect(ImVec2(r.min.x - 2, r.min.y - 2), ImVec2(r.max.x + 2, r.max.y + 2),
                 packed(full ? kFull : Color{0.98f, 0.75f, 0.2f, 1}), std::min(r.size().x, r.size().y) * 0.2f,
                 0, std::max(2.0f, 4.0f * scale));
    if (field.maxUnits() > 0) {
        const std::string count = std::to_string(units) + "/" + std::to_string(field.maxUnits());
        const float countSize = 30.0f * scale;
        const Rect corner{{r.max.x - countSize * 3.2f, r.max.y - countSize * 1.3f},
                          {r.max.x - countSize * 0.5f, r.max.y}};
        drawText(list, count, corner, countSize, full ? kFull : Color{0.35f, 0.38f, 0.45f, 1.0f});
    }
    // The caret blinks just after the text.
    if (std::fmod(seconds, 1.0) < 0.55) {
        const float x = r.center().x + std::min(textWidth * 0.5f, r.size().x * 0.5f - 4.0f) + 3.0f;
        list.AddLine(ImVec2(x, r.center().y - size * 0.5f), ImVec2(x, r.center().y + size * 0.5f),
                     packed(kInk), std::max(1.5f, 3.0f * scale));
    }
}

void InterfaceRenderer::draw(platform::Canvas& canvas, Vec2 pixels, double seconds,
                             const scene::Readout& frame) {
    ImDrawList& drawList = *ImGui::GetBackgroundDrawList();
    const float scale = canvas.screenScale(pixels);
    const platform::GameObject* lit = nullptr;
    Rect litScreen;
    ++frame_;
    std::vector<const platform::GameObject*> panels;
    shaken_.clear();
    for (const platform::GameObject* object : canvas.drawOrder()) {
        if (roleOf(*object) == platform::WidgetRole::ShopPage) panels.push_back(object);
        const Vec2 shake{shakeOf(*object, seconds) * scale, 0.0f};
        Rect screen = toScreen(canvas, platform::canvasRectOf(*object), pixels);
        screen = {screen.min + shake, screen.max + shake};
        if (isLitCover(*object, frame)) {
            lit = object;
            litScreen = screen;
        }
        const platform::GameObject* list = enclosingList(*object);
        if (list) {
            const Rect box = toScreen(canvas, platform::canvasRectOf(*list), pixels);
            drawList.PushClipRect(im(box.min), im(box.max), true);
        }
        drawObject(drawList, *object, screen, scale, seconds, frame);
        if (list) drawList.PopClipRect();
    }
    drawRoulette(drawList, lit, litScreen, scale, seconds);
    // After the tiles were drawn: they compare with the frame before.
    for (const platform::GameObject* panel : panels)
        drawnFrame_[panel] = frame_;
}

float InterfaceRenderer::shakeOf(const platform::GameObject& object, double seconds) {
    float own = 0.0f;
    if (const auto* widget = object.getComponent<platform::Widget>(); widget && widget->refusals() > 0) {
        Refused& seen = refused_[&object];
        if (widget->refusals() != seen.seen) {
            seen.seen = widget->refusals();
            seen.at = seconds;
        }
        // A few quick swings, dying away within 0.4 s: "no" with a shake of the head.
        const double since = seconds - seen.at;
        constexpr double kLength = 0.4;
        if (since >= 0.0 && since < kLength)
            own =
                static_cast<float>(22.0 * std::sin(since * 2.0 * 3.14159265 * 9.0) * (1.0 - since / kLength));
    }
    const platform::Transform* parent = object.transform().parent();
    const auto carried = parent ? shaken_.find(&parent->gameObject()) : shaken_.end();
    const float total = own + (carried != shaken_.end() ? carried->second : 0.0f);
    if (total != 0.0f) shaken_[&object] = total;
    return total;
}

// The roulette's lit cover is drawn once more over the overlay that dims the screen while it runs: bright,
// glowing, and with a pulse at every hop, so that the hops can be followed and their slowing down seen.
// The cover it left fades out behind it.
void InterfaceRenderer::drawRoulette(ImDrawList& list, const platform::GameObject* lit, Rect screen,
                                     float scale, double seconds) {
    if (lit != lit_) {
        if (lit_) {
            left_ = litScreen_;
            leftSince_ = seconds;
        }
        lit_ = lit;
        litSince_ = seconds;
    }
    if (lit) litScreen_ = screen;
    const float rounding = 36.0f * scale;
    const float fading = flash(seconds, leftSince_, 0.3);
    if (fading > 0.0f)
        list.AddRectFilled(im(left_.min), im(left_.max), packed(kGold, 0.45f * fading), rounding);
    if (!lit) return;
    const float pulse = 1.0f + 0.16f * flash(seconds, litSince_, 0.2);
    const Vec2 half = screen.size() * 0.5f * pulse;
    const Rect face{screen.center() - half, screen.center() + half};
    for (int ring = 3; ring >= 1; --ring) {
        const float grow = 10.0f * scale * static_cast<float>(ring);
        list.AddRectFilled(ImVec2(face.min.x - grow, face.min.y - grow),
                           ImVec2(face.max.x + grow, face.max.y + grow),
                           packed({1.0f, 0.85f, 0.3f, 1.0f}, 0.16f), rounding + grow);
    }
    glossyRect(list, face, lighter(kGold, 0.15f), rounding);
    list.AddRect(im(face.min), im(face.max), packed({1, 1, 1, 1}), rounding, 0, std::max(2.0f, 6.0f * scale));
    drawLock(list, Rect::around(face.center(), face.size() * 0.6f), {1, 1, 1, 1});
}

void InterfaceRenderer::drawObject(ImDrawList& list, const platform::GameObject& object, Rect screen,
                                   float scale, double seconds, const scene::Readout& frame) const {
    const auto* button = object.getComponent<platform::Button>();
    const auto* slider = object.getComponent<platform::Slider>();
    if (const auto* image = object.getComponent<platform::Image>(); image && image->enabled()) {
        if (slider) {
            list.AddRectFilled(ImVec2(screen.min.x, screen.min.y + screen.size().y * 0.3f),
                               ImVec2(screen.max.x, screen.max.y - screen.size().y * 0.3f),
                               packed(image->color()), screen.size().y * 0.2f);
        } else {
            // A button that cannot be pressed now is drawn grey and faded, its caption too; but the shop's
            // tab and item that cannot be pressed are the ones chosen: the open tab, the worn item.
            const bool chosen = button && !button->interactable() && isChosenInShop(object);
            const bool dimmed = button && !button->interactable() && !chosen;
            const Color color = dimmed ? disabledLook(image->color()) : image->color();
            drawImage(list, *image, color, screen, scale, button != nullptr);
            if (button) drawItemTile(list, object, image->color(), screen, scale, seconds);
            if (chosen) drawChosenMark(list, screen, scale, roleOf(object) == platform::WidgetRole::ShopItem);
            if (image == frame.fireBar && frame.fireShotReady) drawReadyGlow(list, screen, scale, seconds);
        }
    }
    if (slider && slider->enabled()) drawSlider(list, *slider, screen);
    if (const auto* field = object.getComponent<platform::InputField>(); field && field->enabled())
        drawField(list, *field, screen, scale, seconds);
    if (const auto* text = object.getComponent<platform::Text>(); text && text->enabled()) {
        Color colour = text->color();
        const platform::Transform* parent = object.transform().parent();
        const auto* owner = parent ? parent->gameObject().getComponent<platform::Button>() : nullptr;
        if (owner && !owner->interactable() && !isLitCover(parent->gameObject(), frame) &&
            !isChosenInShop(parent->gameObject()))
            colour.a *= 0.45f;
        drawText(list, text->text(), screen, text->fontSize() * scale, colour, text->outlined());
    }
}

} // namespace render
