// PNG writing through the system's stb library (which Dear ImGui links for its font baking anyway).
#include <stb_image_write.h>

#include "app/desktop/Window.h"

namespace desktop {

bool writePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return false;
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

} // namespace desktop
