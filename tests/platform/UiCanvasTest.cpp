#include "platform/support/UiFixture.h"

#include <string>

using namespace platform;

namespace {

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST_F(UiFixture, WidgetsArePlacedFromTheirParentsCentre) {
    GameObject& panel = widget("Panel", root, {-240, 460}, {600, 1000}); // centre (300, 1420)
    GameObject& group = world.createObject("Group", &panel);             // no widget: the panel's rect
    GameObject& icon = widget("Icon", group, {100, -400}, {50, 20});

    const Rect panelRect = canvasRectOf(panel);
    expectNear(panelRect.min, {0, 920});
    expectNear(panelRect.max, {600, 1920});
    expectNear(canvasRectOf(group).min, panelRect.min);
    expectNear(canvasRectOf(group).max, panelRect.max);
    expectNear(icon.getComponent<Widget>()->canvasRect().center(), {400, 1020});
    expectNear(canvasRectOf(icon).size(), {50, 20});
    expectNear(canvasRectOf(root).max, Canvas::kReferenceSize);
}

struct FitCase {
    Vec2 screen;
    Vec2 canvasTopLeftOnScreen;
    float scale;
};

TEST_F(UiFixture, TheCanvasFitsAnyScreenUniformlyAndCentred) {
    const FitCase cases[] = {
        {{1080, 1920}, {0, 0}, 1.0f},
        {{540, 960}, {0, 0}, 0.5f},            // the default window
        {{1920, 1080}, {656.25f, 0}, 0.5625f}, // wide: bars left and right
        {{1080, 3840}, {0, 960}, 1.0f},        // tall: the canvas grows above and below
        {{0, 0}, {0, 0}, 1.0f},                // no area yet: taken as the reference
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        EXPECT_FLOAT_EQ(canvas.screenScale(c.screen), c.scale);
        expectNear(canvas.canvasToScreen({0, 0}, c.screen), c.canvasTopLeftOnScreen);
        expectNear(canvas.canvasToScreen(Canvas::kReferenceSize, c.screen),
                   c.canvasTopLeftOnScreen + Canvas::kReferenceSize * c.scale);
        const Vec2 somewhere{123.0f, 1700.0f};
        expectNear(canvas.screenToCanvas(canvas.canvasToScreen(somewhere, c.screen), c.screen), somewhere);
    }
}

struct AnchorCase {
    Anchor anchor;
    Vec2 center, size;
    Rect onPhone; // canvas rect on a 540 x 1170 screen: 420 canvas units taller than the reference
};

// Under a full-screen panel, as the game's screens are; on a screen of the reference's shape (or a wider one)
// every anchor places a widget as Centre does.
TEST_F(UiFixture, AnchoredWidgetsKeepToTheEdgesOfATallerCanvas) {
    const AnchorCase cases[] = {
        {Anchor::Centre, {0, -835}, {420, 170}, {{330, 40}, {750, 210}}},
        {Anchor::Top, {0, -835}, {420, 170}, {{330, -170}, {750, 0}}},      // 40 below the shown top
        {Anchor::Bottom, {0, 880}, {520, 90}, {{280, 2005}, {800, 2095}}},  // 35 above the shown bottom
        {Anchor::Stretch, {0, 0}, {1080, 1920}, {{0, -210}, {1080, 2130}}}, // the whole shown canvas
    };
    GameObject& screen = widget("Screen", root, {0, 0}, Canvas::kReferenceSize);
    screen.getComponent<Widget>()->setAnchor(Anchor::Stretch);
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        GameObject& placed =
            widget("Placed" + std::to_string(static_cast<int>(c.anchor)), screen, c.center, c.size);
        placed.getComponent<Widget>()->setAnchor(c.anchor);
        for (const Vec2 sameShape : {Vec2{540, 960}, Vec2{1920, 1080}}) {
            world.pointer().setScreenSize(sameShape);
            expectNear(canvasRectOf(placed).center(), Canvas::kReferenceSize * 0.5f + c.center);
        }
        world.pointer().setScreenSize({540, 1170});
        expectNear(canvasRectOf(placed).min, c.onPhone.min);
        expectNear(canvasRectOf(placed).max, c.onPhone.max);
    }
    expectNear(canvasRectOf(root).min, {0, -210});
    expectNear(canvasRectOf(root).max, {1080, 2130});
}

TEST_F(UiFixture, APressNearATallScreensTopEdgeReachesTheButtonKeptThere) {
    int clicks = 0;
    button("Close", root, {380, -880}, {240, 110}, clicks)
        .gameObject()
        .getComponent<Widget>()
        ->setAnchor(Anchor::Top);
    world.pointer().setScreenSize({540, 1170});
    tap({460, 20}); // 40 canvas units below the shown top: on the button, 25 to 135 units down
    EXPECT_EQ(clicks, 1);
    tap({460, 125}); // where the button stood on the reference canvas
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, PressesOnAScaledScreenReachTheButtonDrawnThere) {
    int clicks = 0;
    button("Corner", root, {-440, -860}, {200, 200}, clicks); // canvas rect (0,0)..(200,200)
    world.pointer().setScreenSize({1920, 1080});
    const Vec2 onButton = canvas.canvasToScreen({100, 100}, {1920, 1080});
    tap({10, 10}); // in the bar left of the canvas
    EXPECT_EQ(clicks, 0);
    tap(onButton);
    EXPECT_EQ(clicks, 1);

    world.pointer().setScreenSize({540, 960});
    tap({50, 50});
    EXPECT_EQ(clicks, 2);
    tap({120, 50}); // canvas x 240: past the button
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, DrawOrderListsShownObjectsParentsFirst) {
    GameObject& menu = widget("Menu", root, {0, 0}, {1080, 1920});
    widget("Title", menu, {0, -800}, {600, 100});
    GameObject& shop = widget("Shop", root, {0, 0}, {1080, 1920});
    widget("Item", shop, {0, 0}, {100, 100});
    widget("Last", root, {0, 0}, {10, 10});
    shop.setActive(false);

    std::vector<std::string> names;
    for (const GameObject* object : canvas.drawOrder())
        names.push_back(object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Menu", "Title", "Last"}));
}

// A history list: a container that stacks rows, and a hidden row template of the shape the game copies
// (text at child 0, an image at child 1 with a hidden number text under it).
struct HistoryListFixture : UiFixture {
    Picture gold{"GoldPanel", {}};
    Picture badge{"st2Place", {}};
    GameObject& content = widget("PtPanelContent", root, {0, 0}, {1000, 1600}); // top edge at y 160
    VerticalLayout& layout = world.addComponent<VerticalLayout>(content, 10.0f);
    GameObject& rowTemplate = widget("PTpanelPrefab", root, {0, 0}, {1000, 250});

    HistoryListFixture() {
        world.addComponent<Image>(rowTemplate, nullptr, Color{0.2f, 0.2f, 0.2f, 1}).setFillAmount(0.5f);
        world.addComponent<Button>(rowTemplate).addListener([] {
            FAIL() << "a copy must not share listeners";
        });
        world.addComponent<Text>(widget("Name", rowTemplate, {-200, 0}, {500, 100}), "TEMPLATE", 40.0f);
        GameObject& place = widget("Place", rowTemplate, {350, 0}, {150, 150});
        world.addComponent<Image>(place, &badge);
        GameObject& number = world.createObject("Number", &place);
        world.addComponent<Text>(number, "0");
        number.setActive(false);
        rowTemplate.setActive(false);
        world.startUp();
    }
    GameObject& addRow(const std::string& name) {
        GameObject& row = world.instantiate(rowTemplate, &content);
        row.setActive(true);
        row.transform().setAsFirstSibling();
        row.transform().child(0)->gameObject().getComponent<Text>()->setText(name);
        return row;
    }
};

TEST_F(HistoryListFixture, ACopiedRowCarriesItsTextsImagesAndRectangles) {
    GameObject& row = addRow("CUP 1");
    row.getComponent<Image>()->setPicture(&gold);
    GameObject& place = row.transform().child(1)->gameObject();
    place.getComponent<Widget>()->setSize({198, 198});

    ASSERT_EQ(row.transform().childCount(), 2);
    EXPECT_EQ(row.getComponent<Image>()->fillAmount(), 0.5f);
    EXPECT_EQ(row.getComponent<Image>()->color(), (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(row.getComponent<Button>()->listenerCount(), 0u);
    EXPECT_EQ(place.getComponent<Image>()->picture(), &badge);
    GameObject& number = place.transform().child(0)->gameObject();
    EXPECT_FALSE(number.activeSelf());
    EXPECT_EQ(number.getComponent<Text>()->text(), "0");
    EXPECT_EQ(row.transform().child(0)->gameObject().getComponent<Text>()->fontSize(), 40.0f);

    // The copy is its own: the template keeps its texts, picture and size.
    EXPECT_EQ(rowTemplate.transform().child(0)->gameObject().getComponent<Text>()->text(), "TEMPLATE");
    EXPECT_EQ(rowTemplate.getComponent<Image>()->picture(), nullptr);
    expectNear(rowTemplate.transform().child(1)->gameObject().getComponent<Widget>()->size(), {150, 150});
    tap({540, 200}); // the copied row's button runs no template listener
}

TEST_F(HistoryListFixture, TheNewestRowIsFirstAndTheListStacksFromTheTop) {
    addRow("CUP 1");
    addRow("CUP 2");
    GameObject& newest = addRow("CUP 3");
    content.transform().child(2)->gameObject().setActive(false); // hidden rows take no room
    frame();

    std::vector<std::string> names;
    for (const Transform* child : content.transform().children())
        names.push_back(child->child(0)->gameObject().getComponent<Text>()->text());
    EXPECT_EQ(names, (std::vector<std::string>{"CUP 3", "CUP 2", "CUP 1"}));
    EXPECT_EQ(content.transform().child(0), &newest.transform());

    const Rect first = canvasRectOf(newest);
    const Rect second = canvasRectOf(content.transform().child(1)->gameObject());
    EXPECT_FLOAT_EQ(first.min.y, 160.0f);
    EXPECT_FLOAT_EQ(second.min.y, 160.0f + 250.0f + 10.0f);
    EXPECT_FLOAT_EQ(first.center().x, 540.0f);
}

TEST_F(HistoryListFixture, ARowCopiedJustBeforeAPressIsInPlaceForIt) {
    GameObject& row = addRow("CUP 1");
    int clicks = 0;
    row.getComponent<Button>()->addListener([&] { ++clicks; });
    tap({540, 170}); // where the first row lies once stacked; the template left it at the centre
    EXPECT_EQ(clicks, 1);
}

// A rectangle kept inside the screen moves the least way in, and one wider than the screen is centred on it.
TEST(RectKeptInside, MovesTheLeastWayInside) {
    using platform::Rect;
    const Rect screen{{0, 0}, {540, 960}};
    struct Case {
        Rect rect, kept;
    };
    const Case cases[] = {
        {{{100, 100}, {300, 150}}, {{100, 100}, {300, 150}}}, // inside: left alone
        {{{-60, 100}, {140, 150}}, {{0, 100}, {200, 150}}},   // over the left edge ("ODGED!")
        {{{480, 100}, {680, 150}}, {{340, 100}, {540, 150}}}, // over the right edge
        {{{100, -20}, {300, 30}}, {{100, 0}, {300, 50}}},     // over the top
        {{{-100, 900}, {100, 1000}}, {{0, 860}, {200, 960}}}, // over a corner
        {{{-50, 100}, {650, 150}}, {{-80, 100}, {620, 150}}}, // wider than the screen: centred on it
    };
    for (const Case& c : cases) {
        const Rect kept = c.rect.keptInside(screen);
        EXPECT_EQ(kept.min, c.kept.min) << c.rect.min.x << "," << c.rect.min.y;
        EXPECT_EQ(kept.max, c.kept.max) << c.rect.min.x << "," << c.rect.min.y;
    }
}
