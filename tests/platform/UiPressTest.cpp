/*
 * Drives a canvas through simulated presses, drags and wheel turns, and checks which widget
 * answers. Tests build widgets under the shared root, where a later sibling lies over an earlier
 * one, then move the pointer through the fixture's helpers, which each run a frame before a test
 * reads counters, values or offsets. Click counters are locals captured by reference, and the
 * world outlives the test body, so listeners must not fire once a test returns. The list tests
 * share one scrolling column built in their fixture's constructor.
 */
#include "platform/support/UiFixture.h"

using namespace platform;

namespace {

// Half of 1080 by 1920. The fixture makes the screen the reference size, so screen points equal
// canvas units, and a widget placed at {0, 0} under the root has its middle here.
constexpr Vec2 kCentre{540.0f, 960.0f};

} // namespace

TEST_F(UiFixture, TheLaterOfTwoOverlappingButtonsIsOnTop) {
    int below = 0, above = 0;
    button("Below", root, {0, 0}, {400, 400}, below);
    // Spans x 440 to 840 against 340 to 740 for the first, so both cover the centre at 540, while
    // the later tap at 360 meets only the lower one.
    button("Above", root, {100, 0}, {400, 400}, above);
    EXPECT_EQ(canvas.widgetAt(kCentre)->name(), "Above");
    tap(kCentre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    tap(kCentre - Vec2{180, 0}); // only the lower one reaches this far left
    EXPECT_EQ(below, 1);
}

TEST_F(UiFixture, AHiddenParentHidesItsButtonsFromPresses) {
    int below = 0, hiddenChild = 0;
    button("Below", root, {0, 0}, {400, 400}, below);
    GameObject& panel = widget("Panel", root, {0, 0}, {1080, 1920});
    button("InPanel", panel, {0, 0}, {400, 400}, hiddenChild);
    panel.setActive(false);
    tap(kCentre);
    EXPECT_EQ(hiddenChild, 0);
    EXPECT_EQ(below, 1);
    // Showing the panel again is enough to bring its button back on top; the child's own state was
    // not touched.
    panel.setActive(true);
    tap(kCentre);
    EXPECT_EQ(hiddenChild, 1);
}

TEST_F(UiFixture, ABlockingOverlaySwallowsEveryPressUnderIt) {
    int clicks = 0;
    button("Buy", root, {0, 0}, {400, 400}, clicks);
    GameObject& blocker = widget("MainRandomazerBlocker", root, {0, 0}, {1080, 1920});
    Image& cover = world.addComponent<Image>(blocker);

    tap(kCentre);
    EXPECT_EQ(clicks, 1) << "an image that does not catch presses lets them through";
    cover.setCatchesPresses(true);
    tap(kCentre);
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // The covering widget itself is reported, though it has no button: catching a press and acting
    // on it are separate.
    EXPECT_EQ(canvas.widgetAt(kCentre), &blocker);
    blocker.setActive(false);
    tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, ANonPressableButtonStillCatchesThePress) {
    int below = 0, locked = 0;
    button("Below", root, {0, 0}, {400, 400}, below);
    // Smaller than the button below, but it spans 440 to 640 and so covers the tapped centre.
    // Unlike a read-only slider, a button that cannot act keeps the press.
    Button& cover = button("LockCover", root, {0, 0}, {200, 200}, locked);
    cover.setInteractable(false);
    tap(kCentre);
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(below, 0) << "the press must not fall through to the button underneath";
    cover.setInteractable(true);
    tap(kCentre);
    EXPECT_EQ(locked, 1);
}

// A press is always answered: one on a button that cannot act now is refused, so a front end can shake it
// and sound the refusal; a press that acts, or one let go elsewhere, refuses nothing.
TEST_F(UiFixture, APressOnAButtonThatCannotActNowIsRefused) {
    int clicks = 0;
    Button& ok = button("AgreementButtonOk", root, {0, 0}, {400, 200}, clicks);
    const Widget& face = *ok.gameObject().getComponent<Widget>();
    ok.setInteractable(false);
    tap(kCentre);
    tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(face.refusals(), 2);
    EXPECT_EQ(canvas.refusalCount(), 2);
    press(kCentre);
    // Lands at y 1460, well below the button's lower edge at 1060. The refusal is decided on
    // release, so both counts stay at 2.
    release(kCentre + Vec2{0, 500}); // slid off before letting go: no press at all
    EXPECT_EQ(face.refusals(), 2);
    ok.setInteractable(true);
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(canvas.refusalCount(), 2);
}

TEST_F(UiFixture, AClickNeedsThePressAndTheReleaseOverTheSameButton) {
    int left = 0, right = 0;
    button("Left", root, {-300, 0}, {300, 300}, left);
    button("Right", root, {300, 0}, {300, 300}, right);
    // The points are x 240 and 840. The buttons span 90 to 390 and 690 to 990, which leaves the
    // centre in the gap.
    const Vec2 onLeft = kCentre + Vec2{-300, 0}, onRight = kCentre + Vec2{300, 0};

    press(onLeft);
    drag(onRight);
    release(onRight);
    EXPECT_EQ(left + right, 0);

    press(onLeft);
    drag(onRight);
    drag(onLeft);
    release(onLeft);
    EXPECT_EQ(left, 1) << "coming back over the pressed button before release still clicks";

    press(kCentre); // between the buttons: nothing pressed
    release(onRight);
    EXPECT_EQ(right, 0);
}

TEST_F(UiFixture, AButtonHiddenOrMadeUnpressableWhileHeldDoesNotClick) {
    int clicks = 0;
    Button& play = button("Play", root, {0, 0}, {400, 400}, clicks);
    press(kCentre);
    play.setInteractable(false);
    release(kCentre);
    // Restored so that the second half starts from a working button; the earlier release must not
    // turn into a late click.
    play.setInteractable(true);
    press(kCentre);
    play.gameObject().setActive(false);
    release(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiFixture, BoundOperationsRunInBindingOrder) {
    std::vector<int> order;
    // Built without the button helper, which would bind a counting listener ahead of these two.
    Button& play = world.addComponent<Button>(widget("Play", root, {0, 0}, {400, 400}));
    play.addListener([&] { order.push_back(1); });
    play.addListener([&] { order.push_back(2); });
    tap(kCentre);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(UiFixture, APressFocusesAnInputFieldAndAPressElsewhereEndsTheEditing) {
    int ended = 0, clicks = 0;
    InputField& name = world.addComponent<InputField>(widget("IFtext", root, {0, -600}, {800, 150}));
    name.addEndEditListener([&] { ++ended; });
    button("Play", root, {0, 600}, {400, 200}, clicks);
    const Vec2 onField = kCentre + Vec2{0, -600}, onPlay = kCentre + Vec2{0, 600};

    name.setText("MY TEAM");
    tap(onField);
    EXPECT_TRUE(name.isFocused());
    EXPECT_EQ(canvas.focusedField(), &name);
    EXPECT_TRUE(name.allSelected()) << "the press that focuses the field selects its text, as on a phone";
    tap(onField);
    EXPECT_EQ(ended, 0) << "pressing the field being edited keeps editing";
    EXPECT_FALSE(name.allSelected()) << "and ends the selection";

    tap(onPlay);
    EXPECT_FALSE(name.isFocused());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(clicks, 1) << "the press that ends the editing still reaches the button";

    // Starts a second round of editing, so the next end is counted apart from the first.
    tap(onField);
    name.endEdit(); // Enter
    EXPECT_EQ(ended, 2);
    tap(kCentre); // empty canvas
    EXPECT_EQ(ended, 2) << "editing that already ended does not end twice";
}

TEST_F(UiFixture, ASliderFollowsThePointerWhileHeld) {
    Slider& volume = world.addComponent<Slider>(widget("Slider", root, {0, 0}, {800, 100}), 0.0f, 100.0f);
    // The slider's left end, x 140. Its 800 units map to 0 to 100, so a press 200 units in gives
    // 200 / 800 * 100 = 25.
    const float left = kCentre.x - 400.0f;

    press({left + 200.0f, kCentre.y});
    EXPECT_FLOAT_EQ(volume.value(), 25.0f);
    drag({left + 600.0f, kCentre.y + 500.0f}); // off the slider vertically: still dragged
    EXPECT_FLOAT_EQ(volume.value(), 75.0f);
    drag({left + 2000.0f, kCentre.y});
    EXPECT_FLOAT_EQ(volume.value(), 100.0f);
    // The release point still sets the value: 50 units before the left end is held to 0. The move
    // after it would give 50 if the slider were still held.
    release({left - 50.0f, kCentre.y});
    EXPECT_FLOAT_EQ(volume.value(), 0.0f);
    drag({left + 400.0f, kCentre.y});
    EXPECT_FLOAT_EQ(volume.value(), 0.0f) << "released: moving no longer changes it";
}

TEST_F(UiFixture, AReadOnlySliderTakesNoPressAndLetsItThrough) {
    int below = 0;
    // Wide and tall enough to hold both the press at x 240 and the release at x 840, so the pair
    // counts as one click on it.
    button("Below", root, {0, 0}, {1000, 300}, below);
    Slider& meter = world.addComponent<Slider>(widget("Meter", root, {0, 0}, {800, 100}), 0.0f, 100.0f);
    meter.setValue(30.0f);
    meter.setInteractable(false);
    const float left = kCentre.x - 400.0f;

    press({left + 100.0f, kCentre.y});
    drag({left + 700.0f, kCentre.y});
    release({left + 700.0f, kCentre.y});
    EXPECT_FLOAT_EQ(meter.value(), 30.0f) << "a drag across a read-out must not move it";
    EXPECT_EQ(canvas.widgetAt(kCentre)->name(), "Below");
    EXPECT_EQ(below, 1) << "the press reaches the button under the read-out";
}

TEST_F(UiFixture, AHiddenCanvasTakesNoPresses) {
    int clicks = 0;
    button("Play", root, {0, 0}, {400, 400}, clicks);
    root.setActive(false);
    tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(canvas.widgetAt(kCentre), nullptr);
}

// A list of ten 100-unit rows in a 300-unit box: 1090 units of rows, so it scrolls by at most 790.
struct ScrollListTest : UiFixture {
    GameObject& box = widget("List", root, {0, 0}, {800, 300});
    // The gap between rows is 10, so ten rows take 10 * 100 + 9 * 10 = 1090. Declared after the
    // box because members are initialised in order.
    VerticalLayout& list = world.addComponent<VerticalLayout>(box, 10.0f);
    std::vector<GameObject*> rows;
    ScrollListTest() {
        list.setScrollable(true);
        for (int i = 0; i < 10; ++i)
            rows.push_back(&widget("Row" + std::to_string(i), box, {0, 0}, {800, 100}));
        // Rows are all created at the same centre; this frame lets the layout spread them before a
        // test reads their places.
        frame();
    }
    // Canvas y grows downwards, so the smallest y is the row's upper edge.
    float rowTop(int i) const { return canvasRectOf(*rows[static_cast<size_t>(i)]).min.y; }
};

TEST_F(ScrollListTest, ADragScrollsTheRowsWithTheFingerWithinTheirLength) {
    const float top = canvasRectOf(box).min.y;
    EXPECT_FLOAT_EQ(rowTop(0), top);
    press(kCentre);
    drag(kCentre - Vec2{0, 250});
    EXPECT_FLOAT_EQ(rowTop(0), top - 250.0f) << "the rows follow the finger";
    drag(kCentre - Vec2{0, 2000});
    EXPECT_FLOAT_EQ(list.scrollOffset(), 790.0f) << "no further than the last row's end at the box's end";
    EXPECT_FLOAT_EQ(canvasRectOf(*rows[9]).max.y, canvasRectOf(box).max.y);
    release(kCentre - Vec2{0, 2000});
    // Back at the starting point, a drag still in force would return the offset to 0.
    drag(kCentre);
    EXPECT_FLOAT_EQ(list.scrollOffset(), 790.0f) << "released, the pointer no longer scrolls";
    press(kCentre);
    drag(kCentre + Vec2{0, 3000});
    release(kCentre + Vec2{0, 3000});
    EXPECT_FLOAT_EQ(list.scrollOffset(), 0.0f);
}

TEST_F(ScrollListTest, TheWheelScrollsTheListUnderThePointerOnly) {
    canvas.scrollAt(kCentre + Vec2{0, 600}, 200.0f); // beside the list
    EXPECT_FLOAT_EQ(list.scrollOffset(), 0.0f);
    canvas.scrollAt(kCentre, 200.0f);
    EXPECT_FLOAT_EQ(list.scrollOffset(), 200.0f);
    // 200 - 500 would be -300, so the offset stops at 0.
    canvas.scrollAt(kCentre, -500.0f);
    EXPECT_FLOAT_EQ(list.scrollOffset(), 0.0f);
    int clicks = 0;
    button("Over", root, {0, 0}, {800, 300}, clicks);
    EXPECT_EQ(canvas.widgetAt(kCentre)->name(), "Over") << "a widget on top of the list takes the press";
}

TEST_F(ScrollListTest, AShortListDoesNotScroll) {
    // Two rows remain, 100 + 10 + 100 = 210 units, which fit in 300. Hidden rows add no length, so
    // there is nothing to scroll.
    for (size_t i = 2; i < rows.size(); ++i)
        rows[i]->setActive(false);
    press(kCentre);
    drag(kCentre - Vec2{0, 300});
    release(kCentre - Vec2{0, 300});
    EXPECT_FLOAT_EQ(list.scrollOffset(), 0.0f);
}
