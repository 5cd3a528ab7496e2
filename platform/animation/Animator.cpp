// Placeholder so the tree links while the animation controller is being written.
#include "platform/animation/Animator.h"

#include "platform/core/World.h"

namespace platform {
Animator::Animator(std::shared_ptr<const AnimatorDefinition> definition) : definition_(std::move(definition)) {}
void Animator::onAttached() { world().registerAnimator(*this); }
void Animator::setBool(std::string_view, bool) {}
bool Animator::getBool(std::string_view) const { return false; }
void Animator::setFloat(std::string_view, float) {}
float Animator::getFloat(std::string_view) const { return 0.0f; }
const std::string& Animator::currentState() const { return definition_->states.at(state_).name; }
void Animator::play(std::string_view) {}
void Animator::advance(float) {}
} // namespace platform
