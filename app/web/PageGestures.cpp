#include "app/web/PageGestures.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "app/desktop/DesktopGame.h"
#include "platform/core/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Ui.h"

namespace web {

namespace {

// The buttons whose operation opens a page (the privacy policy, from the consent notice and the privacy
// panel).
constexpr std::array<std::string_view, 2> kPageOpeners = {"AgreementPolicyButton", "PrivacyPolicyButton"};

// The length of a UTF-8 sequence by its first byte (a stray continuation byte counts as one).
size_t sequenceLength(unsigned char first) {
    if (first >= 0xF0) return 4;
    if (first >= 0xE0) return 3;
    if (first >= 0xC0) return 2;
    return 1;
}

// The longest start of `utf8` that fits in `bytes` without cutting a character.
size_t wholeCharactersWithin(std::string_view utf8, size_t bytes) {
    size_t take = 0;
    while (take < utf8.size()) {
        const size_t next = take + sequenceLength(static_cast<unsigned char>(utf8[take]));
        if (next > bytes) break;
        take = std::min(next, utf8.size());
    }
    return take;
}

} // namespace

Gesture gestureAt(desktop::DesktopGame& game, float x, float y) {
    platform::Canvas* canvas = game.scene().canvas;
    if (!canvas) return Gesture::None;
    const platform::Vec2 screen = game.world().pointer().screenSize();
    const platform::GameObject* widget = canvas->widgetAt(canvas->screenToCanvas({x, y}, screen));
    if (!widget) return Gesture::None;
    if (widget->getComponent<platform::InputField>()) return Gesture::TextField;
    const auto* button = widget->getComponent<platform::Button>();
    if (button && button->interactable() &&
        std::find(kPageOpeners.begin(), kPageOpeners.end(), widget->name()) != kPageOpeners.end())
        return Gesture::OpensPage;
    return Gesture::None;
}

void typeText(std::string_view utf8) {
    // An SDL text event holds 31 bytes; longer text goes in several, never splitting a character.
    while (!utf8.empty()) {
        const size_t take = wholeCharactersWithin(utf8, sizeof(SDL_TextInputEvent::text) - 1);
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, utf8.data(), take);
        SDL_PushEvent(&event);
        utf8.remove_prefix(take);
    }
}

// As a desktop keyboard's composition arrives: one editing event with the whole word so far, cut to the
// whole characters an event holds (ten of three bytes, more than a team name's word needs).
void composeText(std::string_view utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    std::memcpy(event.edit.text, utf8.data(),
                wholeCharactersWithin(utf8, sizeof(SDL_TextEditingEvent::text) - 1));
    event.edit.length = 0;
    SDL_PushEvent(&event);
}

void pressEditKey(EditKey key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key == EditKey::Backspace ? SDLK_BACKSPACE : SDLK_RETURN;
    SDL_PushEvent(&event);
}

} // namespace web
