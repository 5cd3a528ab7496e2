#pragma once
// A scene node: local placement, parent and ordered children, world placement on demand.

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; } // relative to the parent
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markMoved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat r) {
        localRotation_ = glm::normalize(r);
        markMoved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markMoved();
    }

    Vec3 position() const;        // world position
    void setPosition(Vec3 world); // keeps the parent
    Quat rotation() const;        // world rotation
    void setRotation(Quat world);
    Vec3 forward() const { return rotation() * kForward; } // world +Z of this node
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void lookAt(Vec3 worldTarget); // +Z toward the point, +Y up
    void lookAt(const Transform& target) { lookAt(target.position()); }
    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }

    Mat4 localToWorldMatrix() const;
    Vec3 transformPoint(Vec3 local) const;        // local point to world
    Vec3 inverseTransformPoint(Vec3 world) const; // world point to local

    Transform* parent() const { return parent_; }
    // Re-parents this node (null: the scene root). With keepWorld the world placement is unchanged.
    void setParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    void setAsFirstSibling(); // moves this node to index 0
    // Moves the last `count` children to the front, the last one first: what setAsFirstSibling on each of
    // them in turn would give, in one pass over the children instead of one pass each.
    void setLastChildrenAsFirstSiblings(int count);
    bool isChildOf(const Transform& ancestor) const; // true for itself too

  private:
    // The world placement is kept once worked out, until this node or an ancestor moves: scenes read
    // positions far more often than they move things. A stale node's descendants are all stale too.
    void markMoved();
    const Mat4& worldMatrix() const;
    const Mat4& inverseWorldMatrix() const;

    GameObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool matrixFresh_ = false;
    mutable bool inverseFresh_ = false;
    mutable bool rotationFresh_ = false;
    mutable Mat4 matrix_{1.0f};
    mutable Mat4 inverse_{1.0f};
    mutable Quat rotation_ = identityRotation();
};

} // namespace platform
