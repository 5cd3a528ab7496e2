#pragma once
// A scene object: name, tag, layer, shown flag, one transform and its components.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class World;

// Layers that the engine itself gives a meaning; the rest are scene data.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUiLayer = 5;

class GameObject {
  public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const; // shown, and every ancestor shown
    void setActive(bool shown) { active_ = shown; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T> T* getComponentInParent() const { // this object first, then its ancestors
        for (const Transform* node = &transform_; node; node = node->parent())
            if (T* found = node->gameObject().getComponent<T>()) return found;
        return nullptr;
    }
    template <class T> T* getComponentInChildren() const; // this object first, then depth first

  private:
    friend class World;
    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = kDefaultLayer;
    bool active_ = true;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* GameObject::getComponentInChildren() const {
    if (T* found = getComponent<T>()) return found;
    for (const Transform* child : transform_.children())
        if (T* found = child->gameObject().getComponentInChildren<T>()) return found;
    return nullptr;
}

} // namespace platform
