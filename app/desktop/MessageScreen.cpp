/*
 * Both ways through showMessageUntilClosed() draw with drawMessage(), which lays out a whole ImGui
 * frame for the window's present size. With a screenshot path, a set number of frames is drawn and
 * the last one saved, without reading events. Otherwise a loop waits for events, redraws and
 * presents until closing() recognises one that ends it.
 */
#include "app/desktop/MessageScreen.h"

#include <imgui.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "app/desktop/Window.h"

namespace desktop {

namespace {

void drawMessage(Window& window, const render::InterfaceRenderer& text, const std::string& message) {
    const platform::Vec2 pixels = window.pixels();
    window.beginInterface();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    list.AddRectFilled(ImVec2(0, 0), ImVec2(pixels.x, pixels.y), IM_COL32(12, 14, 24, 255));
    // The smaller ratio to a 540 x 960 layout, so text fits both ways: 1080 x 1200 gives min(2,
    // 1.25) = 1.25, and the 40-unit title is 50 pixels.
    const float unit = std::min(pixels.x / 540.0f, pixels.y / 960.0f);
    const platform::Vec2 centre{pixels.x * 0.5f, pixels.y * 0.5f};
    const platform::Vec2 box{pixels.x * 0.86f, 260.0f * unit};
    text.drawText(list, "THE GAME CANNOT START",
                  platform::Rect::around(centre - platform::Vec2{0, 190 * unit}, box), 40.0f * unit,
                  {0.98f, 0.75f, 0.2f, 1});
    std::string sentence = message;
    // An empty message has no first letter to raise. The unsigned char cast is needed because
    // std::toupper is undefined for most negative values, which bytes outside ASCII can be.
    if (!sentence.empty())
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    text.drawText(list, sentence, platform::Rect::around(centre, box), 26.0f * unit, {1, 1, 1, 1});
    text.drawText(list, "Close the window to quit.",
                  platform::Rect::around(centre + platform::Vec2{0, 210 * unit}, box), 22.0f * unit,
                  {0.75f, 0.78f, 0.85f, 1});
    window.endInterface();
}

bool closing(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return true;
    return event.type == SDL_KEYDOWN &&
           (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_RETURN);
}

} // namespace

int showMessageUntilClosed(Window& window, const std::string& message, const app::Options& options) {
    const render::InterfaceRenderer text(window.fonts());
    if (!options.screenshotPath.empty()) {
        const int frames = options.frames.value_or(1);
        for (int i = 0; i < frames; ++i) {
            drawMessage(window, text, message);
            // The last frame is not presented, because readPixels() reads the back buffer and a
            // swap leaves its contents undefined. Of 3 frames, 2 are presented and the third is
            // read.
            if (i + 1 < frames) window.present();
        }
        int width = 0, height = 0;
        const std::vector<uint8_t> rgb = window.readPixels(width, height);
        if (!writePng(options.screenshotPath, rgb, width, height))
            std::fprintf(stderr, "dodgeball: the screenshot could not be written to %s\n",
                         options.screenshotPath.c_str());
        return 1;
    }
    for (bool open = true; open;) {
        SDL_Event event;
        // Nothing moves on this screen: it is drawn again only when something happens to the window.
        if (SDL_WaitEventTimeout(&event, 500) && closing(event)) open = false;
        // Empties the queue first, so a burst of events costs one redraw. A wait that times out
        // also reaches the drawing below.
        while (open && SDL_PollEvent(&event))
            if (closing(event)) open = false;
        drawMessage(window, text, message);
        window.present();
    }
    return 1;
}

} // namespace desktop
