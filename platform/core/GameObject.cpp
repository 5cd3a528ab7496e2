/*
 * Walks up the transform chain to decide visibility, so one hidden ancestor hides an object
 * without changing its own flag.
 */
#include "platform/core/GameObject.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

bool GameObject::activeInHierarchy() const {
    for (const Transform* node = &transform_; node; node = node->parent())
        if (!node->gameObject().active_) return false;
    return true;
}

} // namespace platform
