/*
 * Turns the pointer's screen positions into presses, drags, scrolls and clicks on the objects
 * under a canvas, and lists those objects for drawing. Hit testing and drawing share one walk,
 * visitShown, so what is drawn last is what a press reaches first. dispatchPointer puts the lists
 * in place, converts points to canvas units and hands them to pressAt, scrollTo and releaseAt. A
 * press leaves its state in pressed_, dragged_, scrolled_ and focused_; the release consumes all
 * but the focus, which lasts until a later press lands elsewhere.
 */
#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

// Parents before children, children in order; a hidden object's subtree is skipped.
template <class Visit> void visitShown(const Transform& node, Visit&& visit) {
    // The starting node is neither visited nor tested, so callers check activeInHierarchy() on the
    // canvas themselves.
    for (const Transform* child : node.children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        // Visited before its children are walked, so rows that a list's arrange() adds to itself
        // are still reached in this pass.
        visit(object);
        visitShown(*child, visit);
    }
}

template <class Kind> bool enabledOn(const GameObject& object) {
    const Kind* component = object.getComponent<Kind>();
    return component && component->enabled();
}

// A read-only slider (a meter) is a picture to the pointer: presses pass through it.
bool catchesPresses(const GameObject& object) {
    // A button counts even when it is not interactable: it has to become the press's target for
    // releaseAt to refuse it.
    if (enabledOn<Button>(object) || enabledOn<InputField>(object)) return true;
    const Slider* slider = object.getComponent<Slider>();
    if (slider && slider->enabled() && slider->interactable()) return true;
    const VerticalLayout* list = object.getComponent<VerticalLayout>();
    if (list && list->enabled() && list->scrollable()) return true;
    const Image* image = object.getComponent<Image>();
    return image && image->enabled() && image->catchesPresses();
}

// Both sides must be positive, since shownRect divides by the width and screenToCanvas by the
// scale.
Vec2 usableScreen(Vec2 screenSize) {
    return screenSize.x > 0.0f && screenSize.y > 0.0f ? screenSize : Canvas::kReferenceSize;
}

// Half of what the scaled reference leaves free on each axis: a 1080 x 2340 screen at scale 1
// gives (0, 210).
Vec2 fitOffset(Vec2 screenSize, float scale) { return (screenSize - Canvas::kReferenceSize * scale) * 0.5f; }

} // namespace

void Canvas::onAttached() { world().registerCanvas(*this); }

Rect Canvas::shownRect(Vec2 screenSize) {
    const Vec2 screen = usableScreen(screenSize);
    // The screen's height in canvas units when its width spans 1080. A 1080 x 2340 screen shows
    // 2340, so grown is 420 and the rectangle runs from y -210 to 2130; a 1920 x 1080 one gives
    // 607.5, and the clamp keeps the reference height.
    const float shownHeight = screen.y * kReferenceSize.x / screen.x;
    const float grown = std::max(0.0f, shownHeight - kReferenceSize.y);
    return {{0.0f, -grown * 0.5f}, {kReferenceSize.x, kReferenceSize.y + grown * 0.5f}};
}

Rect Canvas::rect() const { return shownRect(world().pointer().screenSize()); }

float Canvas::screenScale(Vec2 screenSize) const {
    const Vec2 screen = usableScreen(screenSize);
    // The smaller ratio, so the whole reference fits on both axes: 540 x 1920 gives 0.5, not 1.
    return std::min(screen.x / kReferenceSize.x, screen.y / kReferenceSize.y);
}

Vec2 Canvas::screenToCanvas(Vec2 screenPoint, Vec2 screenSize) const {
    const float scale = screenScale(screenSize);
    // The inverse of canvasToScreen. On a 1080 x 2340 screen, pixel row 0 becomes y -210, the top
    // edge that shownRect reports.
    return (screenPoint - fitOffset(usableScreen(screenSize), scale)) / scale;
}

Vec2 Canvas::canvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const {
    const float scale = screenScale(screenSize);
    return fitOffset(usableScreen(screenSize), scale) + canvasPoint * scale;
}

GameObject* Canvas::widgetAt(Vec2 canvasPoint) const {
    if (!gameObject().activeInHierarchy()) return nullptr;
    GameObject* topmost = nullptr;
    visitShown(transform(), [&](GameObject& object) {
        // The last match wins because later objects lie on top. Rows are tested where they were
        // last placed; nothing is arranged here.
        if (catchesPresses(object) && canvasRectOf(object).contains(canvasPoint)) topmost = &object;
    });
    return topmost;
}

std::vector<GameObject*> Canvas::drawOrder() const {
    std::vector<GameObject*> order;
    if (!gameObject().activeInHierarchy()) return order;
    // Comes before the walk, as arranging can both move rows and create new ones that belong in
    // the order.
    arrangeLayouts();
    visitShown(transform(), [&](GameObject& object) { order.push_back(&object); });
    return order;
}

void Canvas::arrangeLayouts() const {
    // Outer lists are arranged before inner ones, whose rectangles depend on where the outer list
    // has put them.
    visitShown(transform(), [](GameObject& object) {
        const VerticalLayout* layout = object.getComponent<VerticalLayout>();
        if (layout && layout->enabled()) layout->arrange();
    });
}

void Canvas::dispatchPointer(const Pointer& pointer) {
    // Drops the gesture without a final slider value, scroll or click, so nothing resumes when the
    // canvas is shown again.
    if (!isActiveAndEnabled()) {
        pressed_ = nullptr;
        dragged_ = nullptr;
        scrolled_ = nullptr;
        return;
    }
    // Without an edge or a running drag the frame has nothing to do, and the lists are not
    // arranged for it.
    const bool held = (dragged_ || scrolled_) && pointer.isHeld();
    const bool hits = pointer.wentDown() || pointer.wentUp() || held;
    if (!hits) return;
    // Rows copied since the last frame must be in place before anything is hit.
    arrangeLayouts();
    const auto toCanvas = [&](Vec2 screenPoint) { return screenToCanvas(screenPoint, pointer.screenSize()); };
    // Still held after both edges: the earlier press ended and a new one began within this frame.
    const bool releaseCameFirst = pointer.wentUp() && pointer.wentDown() && pointer.isHeld();
    // Has to precede pressAt, which overwrites pressed_ and would lose the earlier press's click.
    if (releaseCameFirst) releaseAt(toCanvas(pointer.position()));
    if (pointer.wentDown()) pressAt(toCanvas(pointer.pressPosition()));
    if (dragged_ && pointer.isHeld()) dragged_->setValue(dragged_->valueAt(toCanvas(pointer.position()).x));
    if (scrolled_ && pointer.isHeld()) scrollTo(toCanvas(pointer.position()).y);
    // A press and release within one frame gets here after pressAt has set pressed_, so a quick
    // tap still clicks.
    if (pointer.wentUp() && !releaseCameFirst) releaseAt(toCanvas(pointer.position()));
}

void Canvas::pressAt(Vec2 canvasPoint) {
    GameObject* target = widgetAt(canvasPoint);
    pressed_ = target;
    InputField* field = target ? target->getComponent<InputField>() : nullptr;
    if (focused_ && focused_ != field) {
        // focused_ is emptied before the listeners run, so they find no focused field on the
        // canvas. A field whose editing has already ended is not ended twice.
        InputField* const ending = std::exchange(focused_, nullptr);
        if (ending->isFocused()) ending->endEdit();
    }
    if (field && field->enabled()) {
        // As on a phone, the press that focuses a field selects its whole text, so what is typed replaces
        // it; a press on the field being edited only ends the selection.
        const bool focusing = !field->isFocused();
        focused_ = field;
        // setFocused also clears the selection, so setAllSelected must follow it.
        field->setFocused(true);
        field->setAllSelected(focusing);
    }
    Slider* slider = target ? target->getComponent<Slider>() : nullptr;
    if (slider && slider->enabled() && slider->interactable()) {
        dragged_ = slider;
        slider->setValue(slider->valueAt(canvasPoint.x));
    }
    const VerticalLayout* list = target ? target->getComponent<VerticalLayout>() : nullptr;
    // Applies when the list's own object is the target; a press on a button inside a row targets
    // that button and starts no scroll.
    if (list && list->scrollable()) {
        scrolled_ = list;
        // Pressing at y 900 with offset 50 stores 950; moving to y 800 then asks for offset 150,
        // which lifts the rows by the same 100 units.
        scrollGrip_ = canvasPoint.y + list->scrollOffset();
    }
}

// The rows follow the finger: the press's point of the list stays under it.
void Canvas::scrollTo(float canvasY) {
    // scrollBy takes a difference, so the current offset is subtracted to land on scrollGrip_ -
    // canvasY. arrange() then clamps it.
    scrolled_->scrollBy(scrollGrip_ - canvasY - scrolled_->scrollOffset());
    scrolled_->arrange();
}

void Canvas::scrollAt(Vec2 canvasPoint, float units) {
    if (!gameObject().activeInHierarchy()) return;
    const VerticalLayout* topmost = nullptr;
    visitShown(transform(), [&](GameObject& object) {
        const VerticalLayout* list = object.getComponent<VerticalLayout>();
        // Looks for lists alone, so the wheel works over a row's button too; of nested lists the
        // inner one wins, being visited later.
        if (list && list->enabled() && list->scrollable() && canvasRectOf(object).contains(canvasPoint))
            topmost = list;
    });
    if (!topmost) return;
    topmost->scrollBy(units);
    topmost->arrange();
}

void Canvas::releaseAt(Vec2 canvasPoint) {
    // Taken out before any listener can run, so a click that changes the scene leaves no old
    // target behind.
    GameObject* const pressed = std::exchange(pressed_, nullptr);
    if (scrolled_) {
        scrollTo(canvasPoint.y);
        scrolled_ = nullptr;
    }
    if (Slider* const slider = std::exchange(dragged_, nullptr))
        slider->setValue(slider->valueAt(canvasPoint.x));
    // Tested after the last scroll, with the rows in their final places: a target that has moved
    // away or been covered since the press is not clicked.
    if (!pressed || widgetAt(canvasPoint) != pressed) return;
    Button* button = pressed->getComponent<Button>();
    if (!button || !button->enabled()) return;
    if (button->interactable()) {
        button->click();
    } else if (Widget* widget = pressed->getComponent<Widget>()) {
        widget->refuse();
    }
}

} // namespace platform
