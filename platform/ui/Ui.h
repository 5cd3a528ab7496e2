#pragma once
// User-interface widgets under a canvas, and the canvas's hit testing of presses.
// Canvas units: the reference canvas is 1080 x 1920 (portrait), origin top-left, +y downward.
// A widget's position is its centre relative to its parent widget's centre; an object without a Widget
// takes its parent's rectangle. Transform scale does not apply to widgets.
// On a screen taller than the reference's shape (a phone's 9 : 19.5) the canvas grows taller, keeping the
// reference canvas in its middle: a widget's anchor says whether it keeps to the middle, to an edge, or
// grows with the canvas.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Render.h"

namespace platform {

class Pointer;
class InputField;

// A picture the front end knows how to draw (an icon, a badge, a panel background).
struct Picture {
    std::string name;
    Color tint;
};

struct Rect {
    Vec2 min{0.0f}, max{0.0f};
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    static Rect around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    // Moved the least way that brings it inside `bounds` (centred on it where it is the larger).
    Rect keptInside(Rect bounds) const;
};

// The rectangle of any object in canvas units: a canvas is what its screen shows of it (Canvas::shownRect),
// a Widget is placed relative to its parent's rectangle, anything else passes its parent's rectangle through.
Rect canvasRectOf(const GameObject& object);

// Where a widget stays when the canvas is taller than the reference: as far from the middle (Centre), from
// the top or the bottom edge as on the reference canvas, or (Stretch) grown by as much as the canvas, as a
// full-screen panel is. Top and Bottom reckon with the canvas's edges, so a widget's parents are expected
// to be centred on the canvas.
enum class Anchor { Centre, Top, Bottom, Stretch };

// What a widget stands for, where a front end draws it apart from the plain look of its parts. The scene
// says so when it builds the widget, so a drawer never has to guess it from names.
enum class WidgetRole {
    Plain,
    ShopTab,   // a shop tab: one that cannot be pressed is the open one, drawn chosen rather than greyed
    ShopPage,  // a wardrobe category's page: an item newly shown on it while it stays open glows
    ShopItem,  // an item tile: one that cannot be pressed is the worn one, drawn chosen with a tick
    LockCover, // the cover over a locked item: one that cannot be pressed is lit by a roulette
};
// The garment an item tile sells, drawn on the tile in the item's colour.
enum class GarmentPicture { None, Shorts, Shirt, Shoes, Hat, Gloves };

// The rectangle of a user-interface object ("layout box").
class Widget : public Component {
  public:
    Widget(Vec2 localCenter = {0.0f, 0.0f}, Vec2 size = {100.0f, 100.0f}, Anchor anchor = Anchor::Centre)
        : center_(localCenter), size_(size), anchor_(anchor) {}
    Vec2 localCenter() const { return center_; }
    void setLocalCenter(Vec2 c) { center_ = c; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Anchor anchor() const { return anchor_; }
    void setAnchor(Anchor anchor) { anchor_ = anchor; }
    WidgetRole role() const { return role_; }
    void setRole(WidgetRole role) { role_ = role; }
    GarmentPicture garment() const { return garment_; }
    void setGarment(GarmentPicture garment) { garment_ = garment; }
    Rect canvasRect() const; // in canvas units, after every parent's offset
    // A press this widget could not act on now (a button that cannot be pressed, a price the coins do not
    // reach): every refusal counts, here and on the world's canvas, so a front end answers it (the widget
    // shakes, a refusal cue sounds) and a press never goes unanswered.
    int refusals() const { return refusals_; }
    void refuse();
    std::unique_ptr<Component> clone() const override;

  private:
    Vec2 center_;
    Vec2 size_;
    Anchor anchor_;
    WidgetRole role_ = WidgetRole::Plain;
    GarmentPicture garment_ = GarmentPicture::None;
    int refusals_ = 0;
};

// Stacks its shown children from its own top edge down, each under the one before (the history list).
// Only the children's vertical places change; children without a Widget take no room.
// A scrollable layout is a list longer than its box: it catches presses, a vertical drag on it scrolls it
// (the rows follow the finger), and so does the mouse wheel (Canvas::scrollAt). Its offset stays between
// 0 (the first row at the top edge) and the height the rows overflow the box by.
class VerticalLayout : public Component, public EachFrame {
  public:
    explicit VerticalLayout(float spacing = 0.0f) : spacing_(spacing) {}
    float spacing() const { return spacing_; }
    void arrange() const; // places the children now
    void onFrame(float) override { arrange(); }
    bool scrollable() const { return scrollable_; }
    void setScrollable(bool on) { scrollable_ = on; }
    float scrollOffset() const { return offset_; } // canvas units the rows are moved up by
    void scrollBy(float units) const { offset_ += units; }
    float contentHeight() const; // of the shown rows and the spacing between them
    // A long list makes its rows as they are scrolled toward instead of all at once: `makeMore` is called
    // when arranging finds the rows ending less than `margin` below the box, and the rows it adds are
    // placed at once. The template's copies never have one.
    void setNearEnd(float margin, std::function<void()> makeMore);
    std::unique_ptr<Component> clone() const override;

  private:
    float place() const; // places the rows; answers where the last one ends (canvas y)

    float spacing_;
    bool scrollable_ = false;
    mutable float offset_ = 0.0f; // kept within range by arrange()
    float nearEndMargin_ = 0.0f;
    std::function<void()> makeMore_;
};

class Text : public Component {
  public:
    explicit Text(std::string text = {}, float fontSize = 48.0f, Color color = {})
        : text_(std::move(text)), fontSize_(fontSize), color_(color) {}
    const std::string& text() const { return text_; } // UTF-8
    void setText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float fontSize() const { return fontSize_; }
    // Drawn with a dark outline: a text over the bright court, whatever lies behind it.
    bool outlined() const { return outlined_; }
    void setOutlined(bool on) { outlined_ = on; }
    std::unique_ptr<Component> clone() const override;

  private:
    std::string text_;
    float fontSize_;
    Color color_;
    bool outlined_ = false;
};

class Image : public Component {
  public:
    explicit Image(const Picture* picture = nullptr, Color color = {}) : picture_(picture), color_(color) {}
    const Picture* picture() const { return picture_; }
    void setPicture(const Picture* p) { picture_ = p; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float fillAmount() const { return fill_; } // 0..1, for bars drawn partly
    void setFillAmount(float f) { fill_ = f; }
    bool catchesPresses() const { return catches_; } // a blocking overlay or a panel that swallows presses
    void setCatchesPresses(bool c) { catches_ = c; }
    std::unique_ptr<Component> clone() const override;

  private:
    const Picture* picture_;
    Color color_;
    float fill_ = 1.0f;
    bool catches_ = false;
};

// Catches presses whether pressable or not; only a pressable one runs its operations, one that cannot be
// pressed now refuses the press (Widget::refuse).
class Button : public Component {
  public:
    bool interactable() const { return interactable_; } // pressable
    void setInteractable(bool on) { interactable_ = on; }
    void addListener(std::function<void()> operation) { listeners_.push_back(std::move(operation)); }
    void click(); // runs the bound operations, in binding order
    size_t listenerCount() const { return listeners_.size(); }
    // A copy keeps its pressable flag but no bound operations: they belong to the original's owners.
    std::unique_ptr<Component> clone() const override;

  private:
    bool interactable_ = true;
    std::vector<std::function<void()>> listeners_;
};

// A value between a minimum and a maximum; a pressable slider follows the pointer's x while held.
// A slider that is not pressable is a read-out: it takes no presses, which reach whatever lies under it.
class Slider : public Component {
  public:
    explicit Slider(float minValue = 0.0f, float maxValue = 1.0f) : min_(minValue), max_(maxValue) {}
    float value() const { return value_; }
    void setValue(float v) { value_ = v; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // The value for a canvas x within the slider's rectangle (left edge: minimum), clamped to the range.
    float valueAt(float canvasX) const;
    std::unique_ptr<Component> clone() const override;

  private:
    float min_, max_;
    float value_ = 0.0f;
    bool interactable_ = true;
};

class InputField : public Component {
  public:
    const std::string& text() const { return text_; } // UTF-8
    void setText(std::string text) { text_ = std::move(text); }
    void addEndEditListener(std::function<void()> operation) { endEdit_.push_back(std::move(operation)); }
    void endEdit(); // editing ended (Enter or focus lost): unfocuses, then runs the bound operations
    bool isFocused() const { return focused_; }
    void setFocused(bool f) {
        focused_ = f;
        allSelected_ = false;
    }
    // The whole text selected (select all): what is typed next replaces it, an erase empties it.
    bool allSelected() const { return allSelected_; }
    void setAllSelected(bool on) { allSelected_ = on; }
    // Typing that did not fit (the text is at its length limit) counts here, so a front end can show it.
    int refusedTyping() const { return refused_; }
    void refuseTyping() { ++refused_; }
    // The most text units the field takes (0: no limit); a front end shows how full it is.
    size_t maxUnits() const { return maxUnits_; }
    void setMaxUnits(size_t units) { maxUnits_ = units; }
    // What a composing keyboard holds and has not committed yet (a word until space, a CJK reading): shown
    // after the text as it is typed, never part of it. Committed text or the end of editing clears it.
    const std::string& composition() const { return composition_; }
    void setComposition(std::string composition) { composition_ = std::move(composition); }
    // A copy keeps the text but no bound operations.
    std::unique_ptr<Component> clone() const override;

  private:
    std::string text_;
    bool focused_ = false;
    bool allSelected_ = false;
    int refused_ = 0;
    size_t maxUnits_ = 0;
    std::string composition_;
    std::vector<std::function<void()>> endEdit_;
};

// The font's glyphs requested ahead of drawing; the front end may bake them.
class Font {
  public:
    void requestCharacters(std::string_view utf8) {
        requested_ += 1;
        last_ = std::string(utf8);
    }
    int requestCount() const { return requested_; }
    const std::string& lastRequest() const { return last_; }

  private:
    int requested_ = 0;
    std::string last_;
};

// The root of the interface. Its own rectangle is the whole reference canvas, grown taller on a taller
// screen.
class Canvas : public Component {
  public:
    static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};
    static Rect referenceRect() { return {{0.0f, 0.0f}, kReferenceSize}; }
    // The canvas's rectangle on a screen of the given size: the reference canvas, and on a screen taller
    // than its shape also the rows above and below it that the screen shows (negative y above the
    // reference's top). Its own rectangle is this for the world pointer's screen, the one presses come from
    // and the front end draws on.
    static Rect shownRect(Vec2 screenSize);
    Rect rect() const;

    // Screen pixels to canvas units and back, for a screen of the given size: the reference canvas is
    // scaled uniformly to fit and centred, so a wider screen shows bars at the sides, and a taller one shows
    // the canvas grown above and below the reference (see shownRect).
    // A screen with no area is treated as one of the reference size.
    Vec2 screenToCanvas(Vec2 screenPoint, Vec2 screenSize) const;
    Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const;
    float screenScale(Vec2 screenSize) const; // screen pixels per canvas unit

    // The topmost shown widget under a canvas point that catches presses (a button, an input field,
    // a pressable slider or a blocking image), or null. Later objects in the hierarchy lie on top.
    GameObject* widgetAt(Vec2 canvasPoint) const;
    // Engine, phase 1: a press and release over the same pressable button clicks it (also within one
    // frame); a press on an input field focuses it and a press anywhere else ends its editing; a press on
    // a pressable slider drags it until release; a press on a scrollable list scrolls it with the pointer
    // until release.
    void dispatchPointer(const Pointer& pointer);
    // The mouse wheel over a canvas point: scrolls the topmost scrollable list there by `units` (positive:
    // toward the later rows). Nothing else takes the wheel.
    void scrollAt(Vec2 canvasPoint, float units);
    // Every shown object under the canvas, in drawing order (parents before children).
    std::vector<GameObject*> drawOrder() const;
    InputField* focusedField() const { return focused_; }
    Font& font() { return font_; }
    // Refusals of every widget under this canvas so far (Widget::refuse).
    int refusalCount() const { return refusals_; }
    void countRefusal() { ++refusals_; }

  protected:
    void onAttached() override;

  private:
    void arrangeLayouts() const;
    void pressAt(Vec2 canvasPoint);
    void releaseAt(Vec2 canvasPoint);
    void scrollTo(float canvasY);

    GameObject* pressed_ = nullptr;
    Slider* dragged_ = nullptr;
    const VerticalLayout* scrolled_ = nullptr;
    float scrollGrip_ = 0.0f; // the pointer's canvas y plus the offset at the press
    InputField* focused_ = nullptr;
    Font font_;
    int refusals_ = 0;
};

} // namespace platform
