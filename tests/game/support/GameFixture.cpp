/*
 * Builds the shipped scene in its own world and drives it in fixed frames, turning object names
 * and world points into pointer input and readable state. The constructor fills the store,
 * installs the recorders and builds the scene before start-up can run, so start-up finds the
 * stored values and its service calls are recorded. A button press passes a reachability check,
 * becomes one screen point for both press and release, and then lets a frame run. Names that
 * cannot be resolved end in failMissing, which throws.
 */
#include "game/support/GameFixture.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/input/Pointer.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

GameFixture::GameFixture(GameSetup setup) {
    world_ =
        std::make_unique<platform::World>(scene::worldSettingsFor(scene::shippedSceneData(), setup.seed));
    auto store = std::make_unique<platform::MemoryStore>();
    for (const auto& [key, value] : setup.ints)
        store->setInt(key, value);
    for (const auto& [key, value] : setup.texts)
        store->setString(key, value);
    // The next step moves ownership to the world, so the plain pointer has to be taken first; it
    // is usable only while the world holds this store.
    store_ = store.get();
    world_->setStore(std::move(store));
    seen_ = testsupport::installRecorders(world_->services());
    world_->pointer().setScreenSize(platform::Canvas::kReferenceSize);
    scene_ = scene::buildScene(*world_, scene::shippedSceneData());
    if (setup.startUp) start();
}

GameFixture::~GameFixture() = default;

const scene::SceneData& GameFixture::data() const { return scene::shippedSceneData(); }

void GameFixture::start() {
    // With setup.startUp left true the constructor has already started the world, and a later call
    // does nothing.
    if (started_) return;
    started_ = true;
    world_->startUp();
}

void GameFixture::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        world_->frame(kFrame);
}

void GameFixture::advanceSeconds(double seconds) {
    // Rounds up to whole frames: 0.51 s is about 30.6 frames and runs 31. The small subtraction
    // keeps a quotient that rounding pushed just above a whole number from costing an extra frame.
    advanceFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6)));
}

void GameFixture::pressAt(platform::Vec2 screenPoint) { world_->pointer().press(screenPoint); }
void GameFixture::dragTo(platform::Vec2 screenPoint) { world_->pointer().moveTo(screenPoint); }
void GameFixture::releaseAt(platform::Vec2 screenPoint) { world_->pointer().release(screenPoint); }

platform::Vec2 GameFixture::screenPointOf(platform::Vec3 worldPoint) const {
    const platform::Vec3 onScreen =
        platform::worldToScreenPoint(*scene_.mainCamera, worldPoint, world_->pointer().screenSize());
    return {onScreen.x, onScreen.y};
}

platform::Vec2 GameFixture::centreOnScreen(const platform::GameObject& target) const {
    const auto* widget = target.getComponent<platform::Widget>();
    if (!widget) failMissing(target.name(), "widget");
    return scene_.canvas->canvasToScreen(widget->canvasRect().center(), world_->pointer().screenSize());
}

bool GameFixture::isPressable(std::string_view name) const {
    const platform::GameObject& target = object(name);
    const auto* button = target.getComponent<platform::Button>();
    if (!button || !button->interactable() || !target.activeInHierarchy()) return false;
    const auto* widget = target.getComponent<platform::Widget>();
    // The hit test takes canvas coordinates, not screen pixels, and must return this very object:
    // anything else found at the centre makes the button unpressable.
    return widget && scene_.canvas->widgetAt(widget->canvasRect().center()) == &target;
}

void GameFixture::pressButton(std::string_view name) {
    if (!isPressable(name)) {
        ADD_FAILURE() << "button " << name << " cannot be pressed now (hidden, covered or not interactable)";
        return;
    }
    const platform::Vec2 at = centreOnScreen(object(name));
    pressAt(at);
    releaseAt(at);
    advanceFrames(1);
}

void GameFixture::typeInto(std::string_view name, std::string text) {
    auto& field = component<platform::InputField>(name);
    field.setText(std::move(text));
    field.endEdit();
}

platform::GameObject& GameFixture::object(std::string_view name) const {
    platform::GameObject* found = world_->find(name);
    if (!found) failMissing(name, "object");
    return *found;
}

std::string GameFixture::text(std::string_view name) const { return component<platform::Text>(name).text(); }

std::string GameFixture::screen() const { return scene_.game->MainMenuAnim->currentState(); }

void GameFixture::failMissing(std::string_view name, const char* what) const {
    // A missing object is a broken test or scene, not a game behaviour: stop this test here.
    throw std::runtime_error("no " + std::string(what) + " " + std::string(name) + " in the scene");
}
