/*
 * Translates SDL events into pointer presses and text edits for the game. Mouse and finger events
 * both pass through the same press, move and release steps, which share one held state, so the
 * pointer gets a release or a move just when a press went before it. Typing goes to the field
 * currently being edited, looked up afresh for each event. After a frame, the system's text input
 * is switched to match whether such a field exists.
 */
#include "app/desktop/InputRouter.h"

#include <cstring>
#include <limits>

#include "platform/core/GameObject.h"

#include "app/desktop/TextEditing.h"
#include "app/desktop/Window.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Ui.h"

namespace desktop {

using platform::Vec2;

platform::InputField* InputRouter::editedField() const {
    platform::InputField* field = canvas_ ? canvas_->focusedField() : nullptr;
    // The canvas remembers the last field it focused; only one still being edited takes keys.
    return field && field->isFocused() && field->gameObject().activeInHierarchy() ? field : nullptr;
}

void InputRouter::press(Vec2 at) {
    last_ = at;
    if (blocked_ || down_) return;
    // A press the filter takes leaves nothing held, so its later moves and release stay away from
    // the game too.
    if (pressFilter_ && pressFilter_(at)) return;
    down_ = true;
    pointer_.press(at);
}

void InputRouter::move(Vec2 at) {
    last_ = at;
    // Movement with nothing held is remembered but not passed on.
    if (down_) pointer_.moveTo(at);
}

void InputRouter::release(Vec2 at) {
    last_ = at;
    if (!down_) return;
    down_ = false;
    pointer_.release(at);
}

void InputRouter::setBlocked(bool blocked) {
    // The held press ends at its last known position, so the game is not left dragging. The real
    // release that follows finds nothing held and is ignored.
    if (blocked && down_) release(last_);
    blocked_ = blocked;
}

Vec2 InputRouter::fingerToPixels(float x, float y) const {
    const Vec2 size = window_.pixels();
    // SDL gives finger positions as fractions of the window: (0.5, 0.25) in a 1280 by 720 drawable
    // is (640, 180).
    return {x * size.x, y * size.y};
}

// A true answer means the event was of a kind handled here, even if the press itself was blocked
// or filtered.
bool InputRouter::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events; they are taken from the finger events instead.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            press(window_.toPixels({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
        else
            release(
                window_.toPixels({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        move(window_.toPixels({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
        return true;
    case SDL_FINGERDOWN:
        if (fingerDown_) return false; // the primary pointer is the first finger; the others do not aim
        // Tracked apart from the held press, so the first finger stays the primary one even when
        // its press was blocked or filtered.
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        press(fingerToPixels(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        if (!fingerDown_ || event.tfinger.fingerId != finger_) return false;
        move(fingerToPixels(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERUP:
        if (!fingerDown_ || event.tfinger.fingerId != finger_) return false;
        fingerDown_ = false;
        release(fingerToPixels(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_MOUSEWHEEL: {
        if (!canvas_ || blocked_) return false;
        int x = 0, y = 0;
        // The position is read from SDL in window units, then converted to drawable pixels and on
        // to canvas units.
        SDL_GetMouseState(&x, &y);
        const Vec2 at = window_.toPixels({static_cast<float>(x), static_cast<float>(y)});
        // One notch of the wheel moves a list by about half a history row.
        const float notch = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1.0f : -1.0f;
        canvas_->scrollAt(canvas_->screenToCanvas(at, window_.pixels()),
                          notch * event.wheel.preciseY * 110.0f);
        return true;
    }
    case SDL_TEXTINPUT:
        if (platform::InputField* field = editedField()) {
            // Typing over a selected text replaces it, so the new text starts from nothing. The
            // selection must be read before it is cleared.
            const std::string before = field->allSelected() ? std::string() : field->text();
            field->setAllSelected(false);
            // A limit of zero means the field has no limit.
            const size_t room =
                field->maxUnits() > 0 ? field->maxUnits() : std::numeric_limits<size_t>::max();
            const std::string after = withTyped(before, event.text.text, room);
            // A result shorter in bytes than both parts together means something was left out:
            // typing "ab" with room for one more character adds one byte, not two, and the field
            // is told.
            if (after.size() < before.size() + std::strlen(event.text.text)) field->refuseTyping();
            field->setText(after);
            // The finished text has arrived, so the preview of the word being composed is cleared.
            field->setComposition({});
            return true;
        }
        return false;
    case SDL_TEXTEDITING:
        // A composing keyboard sends the whole word being composed each time it changes.
        if (platform::InputField* field = editedField()) {
            field->setComposition(event.edit.text);
            return true;
        }
        return false;
    case SDL_KEYDOWN: {
        platform::InputField* field = editedField();
        // Keys not used for editing answer false. Ordinary letters do too, as their text comes
        // separately as a text input event.
        if (!field) return false;
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_a && (event.key.keysym.mod & KMOD_CTRL)) {
            field->setAllSelected(true);
            return true;
        }
        if (key == SDLK_BACKSPACE || key == SDLK_DELETE) {
            // Both keys remove from the end of the text, or empty it when all is selected.
            field->setText(field->allSelected() ? std::string() : withoutLastCharacter(field->text()));
            field->setAllSelected(false);
        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
            field->endEdit();
        else if (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_HOME || key == SDLK_END)
            field->setAllSelected(false);
        else
            return false;
        return true;
    }
    default:
        return false;
    }
}

// The matching button or finger release may go elsewhere once focus is gone, so the held state is
// ended here.
void InputRouter::focusLost() {
    if (down_) release(last_);
    fingerDown_ = false;
    if (platform::InputField* field = editedField()) field->endEdit();
}

void InputRouter::afterFrame() {
    const bool wanted = editedField() != nullptr;
    // SDL is told only when the answer changes; typing_ keeps what it was last told.
    if (wanted == typing_) return;
    typing_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace desktop
