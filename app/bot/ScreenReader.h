#pragma once
// What a person in front of the screen can see: which buttons are shown and can be pressed right now,
// where things in the 3D scene appear on the screen, which characters are still on the court and where
// the ball is. The autoplay player decides from this alone; nothing here changes the game.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class World;
class GameObject;
class Camera;
class Transform;
} // namespace platform
class BallController;
class PlayersController;
class EnemyController;
class ThrowController;

namespace bot {

class ScreenReader {
  public:
    explicit ScreenReader(platform::World& world);

    platform::World& world() const { return world_; }
    platform::GameObject* object(std::string_view name) const; // first object of that name, or null
    bool isShown(std::string_view name) const;                 // exists and is shown with all its parents

    // The screen point at which a press would reach this button now: it is shown, pressable, and no
    // other widget (a panel, the blocking overlay) lies over its centre. Null otherwise.
    std::optional<platform::Vec2> pressablePoint(std::string_view buttonName) const;
    // True when nothing on the interface would catch a press at this screen point.
    bool isOpenCourt(platform::Vec2 screenPoint) const;

    // Where a world point appears, or null when it is behind the camera or off the screen.
    std::optional<platform::Vec2> toScreen(platform::Vec3 worldPoint) const;
    platform::Vec2 screenSize() const;

    // The 3D scene, as seen.
    platform::Vec3 ballPosition() const;
    // The home character holding the ball in its hand, or null while it flies, lies or is elsewhere.
    PlayersController* homeHolder() const;
    // The aim point of that holder's throw (where its aim line ends).
    std::optional<platform::Vec3> aimPoint(const PlayersController& holder) const;
    // Opponents standing on the court: a knocked-out one is plainly seen leaving it.
    std::vector<const EnemyController*> opponentsInPlay() const;
    bool isInPlay(const EnemyController& opponent) const;
    platform::Vec3 positionOf(const EnemyController& opponent) const;
    platform::Vec3 positionOf(const PlayersController& character) const;

  private:
    void findCharacters();
    const platform::Camera* camera() const;

    platform::World& world_;
    // Looked up by name several times a frame: hashed, and by the caller's string view without a copy.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    mutable std::unordered_map<std::string, platform::GameObject*, NameHash, std::equal_to<>> byName_;
    BallController* ball_ = nullptr;
    std::vector<PlayersController*> home_;
    std::vector<EnemyController*> opponents_;
    std::vector<ThrowController*> aims_;
    mutable const platform::Camera* camera_ = nullptr;
};

} // namespace bot
