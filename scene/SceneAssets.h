#pragma once
// The materials and pictures of the scene. Renderers and images hold plain pointers to them, so they are
// owned by a component of the scene: they live exactly as long as the world, at addresses that never move.

#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace scene {

class SceneAssets : public platform::Component {
  public:
    const platform::Material* material(std::string name, platform::Color color);
    const platform::Picture* picture(std::string name, platform::Color tint = {});

    const std::deque<platform::Material>& materials() const { return materials_; }
    const std::deque<platform::Picture>& pictures() const { return pictures_; }

  private:
    std::deque<platform::Material> materials_; // a deque never moves what it already holds
    std::deque<platform::Picture> pictures_;
};

} // namespace scene
