#pragma once
// The real services of a desktop game: sound through the audio device, gamepad rumble for the haptic
// pulses, the system browser, and the stand-in rewarded advertisement as a short countdown overlay.

#include <SDL.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/services/Services.h"

namespace desktop {

// Plays the synthesised effects, several at once; silent while muted or when there is no audio device.
// The device is opened and the effects synthesised by open(), which the front end calls once its first
// picture is on the screen (together some 20 ms that the first picture need not wait for); effects asked
// for before then, and not muted, start as it opens.
class DeviceAudio : public platform::Audio {
  public:
    ~DeviceAudio() override;
    void open();
    void play(platform::SoundEffect effect) override;
    bool opened() const { return opened_; }
    bool hasDevice() const { return device_ != 0; }

  private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        size_t at = 0;
    };
    static void fill(void* self, Uint8* stream, int bytes);
    void start(platform::SoundEffect effect);

    std::array<std::vector<float>, platform::kSoundEffectCount> effects_;
    std::array<Voice, 8> voices_{};
    std::vector<platform::SoundEffect> waiting_; // asked for before open(), at most a voice each
    bool opened_ = false;
    SDL_AudioDeviceID device_ = 0;
};

// Rumbles the first connected gamepad; a pulse with no gamepad connected does nothing.
class GamepadHaptics : public platform::Haptics {
  public:
    ~GamepadHaptics() override;
    void pulse(platform::HapticPulse kind) override;
    void deviceAdded(int joystickIndex);
    void deviceRemoved(SDL_JoystickID id);

  private:
    SDL_GameController* pad_ = nullptr;
};

class SystemBrowser : public platform::Browser {
  public:
    // The address the window opens for a page that comes with the game: a file address of the file in the
    // pages' folder, its path's bytes outside letters, digits and "/-_.~" percent-encoded.
    static std::string shippedPageAddress(const std::string& pagesFolder, const std::string& fileName);

  protected:
    void show(const std::string& url) override;
    void showShipped(const std::string& fileName) override;
};

// The stand-in advertisement: a countdown the front end draws over everything; the reward comes at its end.
class CountdownAdvertising : public platform::Advertising {
  public:
    static constexpr float kSeconds = 3.0f;
    void showRewarded(std::function<void()> onReward) override;
    void advance(float dt); // the front end, once per frame before the game's frame
    float secondsLeft() const { return left_; }

  private:
    float left_ = 0.0f;
    std::function<void()> reward_;
};

// Puts the desktop services into a world's service slots.
void installDesktopServices(platform::Services& services);

} // namespace desktop
