/*
 * Each call appends a new entry and returns its address; names are not looked up, so asking for
 * "lock" twice gives two pictures.
 */
#include "scene/SceneAssets.h"

namespace scene {

const platform::Material* SceneAssets::material(std::string name, platform::Color color) {
    materials_.push_back({std::move(name), color, {}});
    return &materials_.back();
}

const platform::Picture* SceneAssets::picture(std::string name, platform::Color tint) {
    pictures_.push_back({std::move(name), tint});
    return &pictures_.back();
}

} // namespace scene
