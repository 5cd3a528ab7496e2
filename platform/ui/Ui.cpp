/*
 * Works out where interface objects lie and holds the widgets' behaviour: stacking and scrolling
 * rows, reading slider positions, running listeners and copying components. Rectangles are not
 * stored but computed from the parent chain on each request, so a changed centre, size or screen
 * shows at once. VerticalLayout builds on this by writing its rows' local centres, which later
 * requests then read. The clone methods copy settings and content but leave out listeners and
 * passing state.
 */
#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// Handed down the parent chain with the rectangle, so a widget at any depth can apply its anchor.
struct Placed {
    Rect rect;
    float grown = 0.0f; // canvas units the canvas is taller than the reference
};

// Recurses up to the nearest canvas, or to a root, which counts as the reference canvas with no
// growth. A Canvas on an object takes precedence over its Widget.
Placed place(const GameObject& object) {
    if (const Canvas* canvas = object.getComponent<Canvas>()) {
        const Rect shown = canvas->rect();
        return {shown, shown.size().y - Canvas::kReferenceSize.y};
    }
    const Transform* parent = object.transform().parent();
    const Placed outer = parent ? place(parent->gameObject()) : Placed{Canvas::referenceRect()};
    const Widget* widget = object.getComponent<Widget>();
    if (!widget) return outer;
    const Vec2 centre = outer.rect.center() + widget->localCenter();
    // Growth is split evenly above and below. With 420 extra units a Top widget centred at y 60
    // moves to -150, still 60 below the top edge, now at -210.
    const float half = outer.grown * 0.5f;
    switch (widget->anchor()) {
    case Anchor::Top:
        return {Rect::around(centre - Vec2{0.0f, half}, widget->size()), outer.grown};
    case Anchor::Bottom:
        return {Rect::around(centre + Vec2{0.0f, half}, widget->size()), outer.grown};
    case Anchor::Stretch:
        // The centre stays and the height takes all the growth, so each edge moves out by half of
        // it.
        return {Rect::around(centre, widget->size() + Vec2{0.0f, outer.grown}), outer.grown};
    case Anchor::Centre:
        break;
    }
    return {Rect::around(centre, widget->size()), outer.grown};
}

} // namespace

Rect canvasRectOf(const GameObject& object) { return place(object).rect; }

Rect Rect::keptInside(Rect bounds) const {
    const auto along = [](float low, float high, float boundLow, float boundHigh) {
        // Too large to fit, so the centres are matched: 0..200 in bounds 0..100 shifts by -50 to
        // -50..150. Otherwise 90..110 shifts by -10.
        if (high - low > boundHigh - boundLow) return (boundLow + boundHigh - low - high) * 0.5f;
        return low < boundLow ? boundLow - low : high > boundHigh ? boundHigh - high : 0.0f;
    };
    const Vec2 shift{along(min.x, max.x, bounds.min.x, bounds.max.x),
                     along(min.y, max.y, bounds.min.y, bounds.max.y)};
    return {min + shift, max + shift};
}

Rect Widget::canvasRect() const { return canvasRectOf(gameObject()); }

void Widget::refuse() {
    ++refusals_;
    if (Canvas* canvas = world().canvas()) canvas->countRefusal();
}

std::unique_ptr<Component> Widget::clone() const {
    // The refusal count is not carried over; the copy starts at zero.
    auto copy = std::make_unique<Widget>(center_, size_, anchor_);
    copy->role_ = role_;
    copy->garment_ = garment_;
    return copy;
}

float VerticalLayout::contentHeight() const {
    float height = 0.0f;
    int rows = 0;
    for (const Transform* child : transform().children()) {
        const GameObject& row = child->gameObject();
        const Widget* widget = row.getComponent<Widget>();
        // Must skip the same children as place(), or the scroll range would not match the rows
        // placed.
        if (!row.activeSelf() || !widget) continue;
        height += widget->size().y;
        ++rows;
    }
    // Spacing lies between rows only: three rows of 100 with spacing 10 make 320.
    return rows > 0 ? height + spacing_ * static_cast<float>(rows - 1) : 0.0f;
}

float VerticalLayout::place() const {
    const Rect box = canvasRectOf(gameObject());
    // Rows of 320 in a box of 200 allow offsets 0 to 120; rows that fit force 0. This also pulls
    // the offset back when rows are hidden or removed.
    offset_ = std::clamp(offset_, 0.0f, std::max(0.0f, contentHeight() - box.size().y));
    float top = box.min.y - offset_;
    for (const Transform* child : transform().children()) {
        const GameObject& row = child->gameObject();
        Widget* widget = row.getComponent<Widget>();
        if (!row.activeSelf() || !widget) continue;
        const float height = widget->size().y;
        // Converts a canvas y to one relative to the box's centre: in a box from 0 to 200, a first
        // row 100 high gets -50. The row's x is kept.
        widget->setLocalCenter({widget->localCenter().x, top + height * 0.5f - box.center().y});
        top += height + spacing_;
    }
    // The loop adds spacing after the last row too, so it is taken off again.
    return top - spacing_;
}

void VerticalLayout::arrange() const {
    const float end = place();
    // With the box's bottom at 1000 and a margin of 300, rows ending at 1250 call for more and
    // rows ending at 1300 do not.
    if (!makeMore_ || end >= canvasRectOf(gameObject()).max.y + nearEndMargin_) return;
    const int rows = transform().childCount();
    makeMore_();
    // Places again only if rows were added. makeMore_ runs at most once per arrange(), so a batch
    // that is too short is continued by the next call.
    if (transform().childCount() != rows) place();
}

void VerticalLayout::setNearEnd(float margin, std::function<void()> makeMore) {
    nearEndMargin_ = margin;
    makeMore_ = std::move(makeMore);
}

std::unique_ptr<Component> VerticalLayout::clone() const {
    // The scroll offset is left out as well, so a copied list starts at its first row.
    auto copy = std::make_unique<VerticalLayout>(spacing_);
    copy->scrollable_ = scrollable_;
    return copy;
}

std::unique_ptr<Component> Text::clone() const {
    auto copy = std::make_unique<Text>(text_, fontSize_, color_);
    copy->outlined_ = outlined_;
    return copy;
}

std::unique_ptr<Component> Image::clone() const {
    // Only the pointer is copied: both images share one Picture, which has to outlive them.
    auto copy = std::make_unique<Image>(picture_, color_);
    copy->fill_ = fill_;
    copy->catches_ = catches_;
    return copy;
}

void Button::click() {
    // By index and by copy: an operation may bind further operations while it runs.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        // Adding a listener can reallocate listeners_ and destroy the function being run, hence
        // the copy. The size is read anew each round, so an added operation runs in this same
        // click.
        const std::function<void()> operation = listeners_[i];
        operation();
    }
}

std::unique_ptr<Component> Button::clone() const {
    auto copy = std::make_unique<Button>();
    copy->interactable_ = interactable_;
    return copy;
}

float Slider::valueAt(float canvasX) const {
    const Rect box = canvasRectOf(gameObject());
    const float width = box.size().x;
    // Avoids dividing by zero. Otherwise, in a box from x 100 to 300 with range 0 to 10, x 250
    // gives 7.5 and x 400 gives 10.
    if (width <= 0.0f) return min_;
    const float along = std::clamp((canvasX - box.min.x) / width, 0.0f, 1.0f);
    return min_ + along * (max_ - min_);
}

std::unique_ptr<Component> Slider::clone() const {
    auto copy = std::make_unique<Slider>(min_, max_);
    copy->value_ = value_;
    copy->interactable_ = interactable_;
    return copy;
}

void InputField::endEdit() {
    // State is reset before the listeners run, so they see an unfocused field whose uncommitted
    // composition is gone; text_ is untouched.
    focused_ = false;
    allSelected_ = false;
    composition_.clear();
    for (size_t i = 0; i < endEdit_.size(); ++i) {
        const std::function<void()> operation = endEdit_[i];
        operation();
    }
}

std::unique_ptr<Component> InputField::clone() const {
    // Focus, selection and composition are not copied, so the copy is not being edited even if the
    // original is.
    auto copy = std::make_unique<InputField>();
    copy->text_ = text_;
    copy->maxUnits_ = maxUnits_;
    return copy;
}

} // namespace platform
