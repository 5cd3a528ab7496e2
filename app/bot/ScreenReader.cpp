/*
 * Answers the autoplay player's questions about the scene by reading live objects, without
 * changing them. The constructor gathers the ball, characters and aims once; later calls read
 * their current state through those kept pointers, so the objects must outlive the reader. Buttons
 * are looked up by name and tested in canvas coordinates, while court points go through the camera
 * to screen coordinates, the ones the pointer uses. Named objects and the camera are searched for
 * on first use and then remembered, which is why const methods write to mutable members.
 */
#include "app/bot/ScreenReader.h"

#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace bot {

ScreenReader::ScreenReader(platform::World& world) : world_(world) { findCharacters(); }

// The scene is built before the player looks at it and its characters never change, so one look at
// the objects finds them for the whole run.
void ScreenReader::findCharacters() {
    for (const auto& object : world_.objects()) {
        // The first ball in the world's object order is kept; later ones are ignored.
        if (auto* ball = object->getComponent<BallController>(); ball && !ball_) ball_ = ball;
        if (auto* home = object->getComponent<PlayersController>()) home_.push_back(home);
        if (auto* opponent = object->getComponent<EnemyController>()) opponents_.push_back(opponent);
        if (auto* aim = object->getComponent<ThrowController>()) aims_.push_back(aim);
    }
}

platform::GameObject* ScreenReader::object(std::string_view name) const {
    // Only hits are remembered. A name that was not found is searched for again on each call, so
    // an object that appears later is still picked up.
    if (auto known = byName_.find(name); known != byName_.end()) return known->second;
    platform::GameObject* found = world_.find(name);
    if (found) byName_.emplace(std::string(name), found);
    return found;
}

bool ScreenReader::isShown(std::string_view name) const {
    const platform::GameObject* found = object(name);
    return found && found->activeInHierarchy();
}

platform::Vec2 ScreenReader::screenSize() const { return world_.pointer().screenSize(); }

std::optional<platform::Vec2> ScreenReader::pressablePoint(std::string_view buttonName) const {
    platform::GameObject* target = object(buttonName);
    const platform::Canvas* canvas = world_.canvas();
    if (!target || !canvas || !target->activeInHierarchy()) return std::nullopt;
    const auto* button = target->getComponent<platform::Button>();
    if (!button || !button->interactable()) return std::nullopt;
    const platform::Vec2 centre = platform::canvasRectOf(*target).center();
    // What lies on top at the button's centre decides; a caption inside the button is the button too.
    const platform::GameObject* topmost = canvas->widgetAt(centre);
    if (!topmost || topmost->getComponentInParent<platform::Button>() != button) return std::nullopt;
    return canvas->canvasToScreen(centre, screenSize());
}

bool ScreenReader::isOpenCourt(platform::Vec2 screenPoint) const {
    const platform::Canvas* canvas = world_.canvas();
    // The widget test works in canvas coordinates, so the screen point is converted first. Without
    // a canvas nothing can catch the press, and every point counts as open.
    return !canvas || canvas->widgetAt(canvas->screenToCanvas(screenPoint, screenSize())) == nullptr;
}

const platform::Camera* ScreenReader::camera() const {
    if (camera_) return camera_;
    // The camera named by a CamController comes first; the first camera found in the scene serves
    // only when no such controller names one.
    for (const auto& object : world_.objects())
        if (auto* rig = object->getComponent<CamController>(); rig && rig->MainCamera)
            return camera_ = rig->MainCamera->getComponent<platform::Camera>();
    for (const auto& object : world_.objects())
        if (auto* found = object->getComponent<platform::Camera>()) return camera_ = found;
    return nullptr;
}

std::optional<platform::Vec2> ScreenReader::toScreen(platform::Vec3 worldPoint) const {
    const platform::Camera* eye = camera();
    if (!eye) return std::nullopt;
    const platform::Vec2 size = screenSize();
    const platform::Vec3 onScreen = platform::worldToScreenPoint(*eye, worldPoint, size);
    // z is the depth from the camera. It is tested before x and y, because a point behind the
    // camera can still project to coordinates inside the screen.
    if (onScreen.z <= eye->nearPlane()) return std::nullopt;
    const platform::Vec2 point{onScreen.x, onScreen.y};
    if (point.x < 0.0f || point.y < 0.0f || point.x > size.x || point.y > size.y) return std::nullopt;
    return point;
}

platform::Vec3 ScreenReader::ballPosition() const {
    return ball_ ? ball_->transform().position() : platform::Vec3{0.0f};
}

PlayersController* ScreenReader::homeHolder() const {
    if (!ball_ || !ball_->gameObject().activeInHierarchy()) return nullptr;
    // Holding is read from the hierarchy: a held ball is parented below a character, so a ball
    // without a parent has no holder.
    const platform::Transform* hand = ball_->transform().parent();
    if (!hand) return nullptr;
    PlayersController* holder = hand->gameObject().getComponentInParent<PlayersController>();
    if (!holder) return nullptr;
    for (PlayersController* character : home_)
        if (character == holder) return holder;
    return nullptr;
}

std::optional<platform::Vec3> ScreenReader::aimPoint(const PlayersController& holder) const {
    // An aim belongs to the holder its PCSC points to, compared by address. An empty result makes
    // the bot's continueAim end the drag.
    for (const ThrowController* aim : aims_)
        if (aim->PCSC == &holder && aim->TargetTransform) return aim->TargetTransform->position();
    return std::nullopt;
}

bool ScreenReader::isInPlay(const EnemyController& opponent) const {
    return opponent.ActiveBool && opponent.gameObject().activeInHierarchy();
}

std::vector<const EnemyController*> ScreenReader::opponentsInPlay() const {
    std::vector<const EnemyController*> standing;
    // Keeps the order in which the opponents were gathered; chooseOpponent draws an index into
    // this list, so a seed's choices depend on that order.
    for (const EnemyController* opponent : opponents_)
        if (isInPlay(*opponent)) standing.push_back(opponent);
    return standing;
}

platform::Vec3 ScreenReader::positionOf(const EnemyController& opponent) const {
    return opponent.transform().position();
}

platform::Vec3 ScreenReader::positionOf(const PlayersController& character) const {
    return character.transform().position();
}

} // namespace bot
