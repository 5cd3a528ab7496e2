/*
 * Keeps a tree of nodes in which only the local placement is stored as truth; the world matrix,
 * its inverse and the world rotation are worked out by recursing toward the root and cached behind
 * three flags. Setters that take world values first convert them into the parent's space. Every
 * change of a local value or of the parent must end in markMoved, or this node and its descendants
 * would go on returning old cached values.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

void Transform::markMoved() {
    // A fresh node always has fresh ancestors, so below a stale node everything is stale already.
    if (!matrixFresh_ && !inverseFresh_ && !rotationFresh_) return;
    matrixFresh_ = inverseFresh_ = rotationFresh_ = false;
    for (Transform* child : children_)
        child->markMoved();
}

const Mat4& Transform::worldMatrix() const {
    if (!matrixFresh_) {
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        // The local matrix scales first, then rotates, then translates. Asking the parent for its
        // matrix also makes the parent fresh, which the early return in markMoved relies on.
        matrix_ = parent_ ? parent_->worldMatrix() * local : local;
        matrixFresh_ = true;
    }
    return matrix_;
}

const Mat4& Transform::inverseWorldMatrix() const {
    if (!inverseFresh_) {
        inverse_ = glm::inverse(worldMatrix());
        inverseFresh_ = true;
    }
    return inverse_;
}

Mat4 Transform::localToWorldMatrix() const { return worldMatrix(); }

Vec3 Transform::position() const {
    // Goes through the parent's matrix only, so reading a position does not fill this node's own
    // caches.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    markMoved();
}

Quat Transform::rotation() const {
    // A root keeps its flag too: a child's fresh rotation must imply a fresh parent, or a move of the
    // parent would stop short of it.
    if (!rotationFresh_) {
        rotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        rotationFresh_ = true;
    }
    return rotation_;
}

void Transform::setRotation(Quat world) {
    // Solves parent * local = world for local: under a parent yawed 90 degrees, a world yaw of 120
    // becomes a local yaw of 30.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    markMoved();
}

void Transform::lookAt(Vec3 worldTarget) { setRotation(rotationLookingAlong(worldTarget - position())); }

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(worldMatrix() * glm::vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(inverseWorldMatrix() * glm::vec4(world, 1.0f));
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Both are read before the parent changes, because afterwards they would be worked out against
    // the new parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    markMoved();
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
}

void Transform::setAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Rotating a range that ends just past this node puts it in front and shifts the earlier
    // siblings back by one, keeping their order.
    std::rotate(siblings.begin(), std::find(siblings.begin(), siblings.end(), this),
                std::find(siblings.begin(), siblings.end(), this) + 1);
}

void Transform::setLastChildrenAsFirstSiblings(int count) {
    const auto moved = static_cast<std::ptrdiff_t>(std::clamp(count, 0, childCount()));
    const auto firstMoved = children_.end() - moved;
    // With children a, b, c, d and a count of 2, the reverse gives a, b, d, c and the rotate then
    // gives d, c, a, b.
    std::reverse(firstMoved, children_.end());
    std::rotate(children_.begin(), firstMoved, children_.end());
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->parent_)
        if (node == &ancestor) return true;
    return false;
}

} // namespace platform
