/*
 * Supplies the platform's sound, rumble, browser and rewarded-advertisement services. Effects are
 * synthesised once into sample buffers; playing one points a voice at its buffer, and the audio
 * callback mixes the busy voices into the device's stream. The game and that callback share the
 * voices, so once the device runs they are changed under its lock. Effects requested before
 * opening wait in a queue, which opening empties. The advertisement counts down by the frame times
 * it is given and pays its reward when they have used it up.
 */
#include "app/desktop/DesktopServices.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#if defined(__EMSCRIPTEN__)
#include "app/web/BrowserCalls.h"
#endif

#include "app/desktop/SoundSynth.h"

namespace desktop {

using platform::SoundEffect;

namespace {

// A machine with no sound card and no sound server (a build machine, a virtual display) plays silently
// rather than have the audio libraries complain on standard error.
bool soundCanBeHeard() {
#if defined(__EMSCRIPTEN__)
    return true; // a browser always has Web Audio
#else
    // One sign of sound is enough. A driver asked for by name counts whatever its value, even
    // where no device or server socket is found.
    if (std::getenv("SDL_AUDIODRIVER")) return true;
    if (std::filesystem::exists("/dev/snd")) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && (std::filesystem::exists(std::string(runtime) + "/pulse/native") ||
                       std::filesystem::exists(std::string(runtime) + "/pipewire-0"));
#endif
}

} // namespace

void DeviceAudio::open() {
    if (opened_) return;
    // Set before anything can fail, so a device that does not open is not tried again on a later
    // call.
    opened_ = true;
    // The buffers are filled before a voice can point into them and must not be resized later,
    // since the callback reads them through plain pointers.
    for (size_t i = 0; i < effects_.size(); ++i)
        effects_[i] = synthesize(static_cast<SoundEffect>(i));
    if (soundCanBeHeard() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = kSampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 1;
        wanted.samples = 512;
        wanted.callback = &DeviceAudio::fill;
        wanted.userdata = this;
        // SDL opens a device paused, so the waiting effects can take voices below without the
        // lock. With no obtained format requested, SDL converts where needed and fill() can count
        // on mono floats.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    // The sound may have been switched off meanwhile.
    if (!muted)
        for (const SoundEffect effect : waiting_)
            start(effect);
    waiting_.clear();
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

DeviceAudio::~DeviceAudio() {
    // Closing ends the callback before the voices and buffers it reads are destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void DeviceAudio::play(SoundEffect effect) {
    if (muted || static_cast<size_t>(effect) >= effects_.size()) return;
    if (!opened_) {
        // The queue holds no more effects than there are voices, eight; further ones are dropped.
        if (waiting_.size() < voices_.size()) waiting_.push_back(effect);
        return;
    }
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    start(effect);
    SDL_UnlockAudioDevice(device_);
}

// A free voice, else the one nearest its end gives way.
void DeviceAudio::start(SoundEffect effect) {
    // The caller holds the device lock, or the device is still paused.
    if (device_ == 0) return;
    // A busy voice orders below a free one, so the maximum is a free voice if there is one. Among
    // busy voices, positions 300 and 9000 give way at 9000.
    auto chosen = std::max_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
        const bool aFree = !a.samples, bFree = !b.samples;
        if (aFree != bFree) return bFree;
        return a.samples && b.samples && a.at < b.at;
    });
    *chosen = {&effects_[static_cast<size_t>(effect)], 0};
}

// Runs on SDL's audio thread. The buffer is zeroed first because the voices are added to it, and
// silence must remain when none is busy.
void DeviceAudio::fill(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<DeviceAudio*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t count = static_cast<size_t>(bytes) / sizeof(float);
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : audio.voices_) {
        if (!voice.samples) continue;
        // With 512 samples wanted, a 700-sample effect gives 512 now and 188 next time, after
        // which its voice is free again.
        const size_t n = std::min(count, voice.samples->size() - voice.at);
        for (size_t i = 0; i < n; ++i)
            out[i] += (*voice.samples)[voice.at + i];
        voice.at += n;
        if (voice.at >= voice.samples->size()) voice = {};
    }
    // Several loud voices can add up beyond full scale, so the sum is limited after mixing.
    for (size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

GamepadHaptics::~GamepadHaptics() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void GamepadHaptics::deviceAdded(int joystickIndex) {
    if (!pad_ && SDL_IsGameController(joystickIndex)) pad_ = SDL_GameControllerOpen(joystickIndex);
}

void GamepadHaptics::deviceRemoved(SDL_JoystickID id) {
    // SDL names an added device by index but a removed one by instance id, so the id is looked up
    // from the open pad. Removal of another device changes nothing.
    if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == id) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
    }
}

void GamepadHaptics::pulse(platform::HapticPulse kind) {
    using platform::HapticPulse;
    struct Rumble {
        Uint16 low, high;
        Uint32 ms;
    };
    // These values stand for the default pulse; the other kinds replace them.
    Rumble r{0x8000, 0x8000, 150};
    switch (kind) {
    case HapticPulse::Heavy:
        r = {0xFFFF, 0xFFFF, 250};
        break;
    case HapticPulse::Medium:
        r = {0x9000, 0x9000, 150};
        break;
    case HapticPulse::Light:
        r = {0x4000, 0x4000, 80};
        break;
    case HapticPulse::Selection:
        r = {0x2000, 0x3000, 40};
        break;
    case HapticPulse::Success:
        r = {0x8000, 0xC000, 200};
        break;
    case HapticPulse::Warning:
        r = {0xA000, 0x6000, 200};
        break;
    case HapticPulse::Failure:
        r = {0xFFFF, 0x8000, 300};
        break;
    case HapticPulse::Vibrate:
        r = {0xFFFF, 0xFFFF, 400};
        break;
    case HapticPulse::Default:
        break;
    }
#if defined(__EMSCRIPTEN__)
    web::vibrate(static_cast<int>(r.ms)); // the phone's own motor, where the browser can drive it
#endif
    if (pad_) SDL_GameControllerRumble(pad_, r.low, r.high, r.ms);
}

void SystemBrowser::show(const std::string& url) {
    // Only reached for an address the browser service has checked (http or https, nothing hidden in it).
#if defined(__EMSCRIPTEN__)
    web::openPage(url); // a new tab beside the game's
#else
    if (SDL_OpenURL(url.c_str()) != 0)
        say("the browser could not be opened for " + url + ": " + SDL_GetError());
#endif
}

std::string SystemBrowser::shippedPageAddress(const std::string& pagesFolder, const std::string& fileName) {
    const std::string path =
        std::filesystem::absolute(std::filesystem::path(pagesFolder) / fileName).string();
    std::string address = "file://";
    for (const char c : path) {
        // The byte must be unsigned: a negative char is not valid for isalnum and would print as
        // more than two hex digits. A space becomes %20, and a two-byte UTF-8 letter becomes two
        // escapes.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("/-_.~", c)) {
            address += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            address += escaped;
        }
    }
    return address;
}

void SystemBrowser::showShipped(const std::string& fileName) {
#if defined(__EMSCRIPTEN__)
    web::openPage(fileName); // the file the page's folder holds beside it
#else
    const std::string address = shippedPageAddress(DODGEBALL_PAGES_DIR, fileName);
    if (SDL_OpenURL(address.c_str()) != 0)
        say("the browser could not be opened for " + address + ": " + SDL_GetError());
#endif
}

void CountdownAdvertising::showRewarded(std::function<void()> onReward) {
    // The callback of a refused request is dropped, not queued.
    if (busy_) return; // one advertisement at a time; the overlay covers the buttons meanwhile
    ++shown;
    busy_ = true;
    left_ = kSeconds;
    reward_ = std::move(onReward);
}

void CountdownAdvertising::advance(float dt) {
    if (!busy_) return;
    left_ -= dt;
    if (left_ > 0.0f) return;
    left_ = 0.0f;
    busy_ = false;
    // The reward is taken out and the busy state cleared before the call, so a reward that asks
    // for another advertisement starts a new countdown instead of being refused or overwritten.
    auto reward = std::move(reward_);
    reward_ = nullptr;
    if (reward) reward();
}

void installDesktopServices(platform::Services& services) {
    services.audio = std::make_unique<DeviceAudio>();
    services.haptics = std::make_unique<GamepadHaptics>();
    services.advertising = std::make_unique<CountdownAdvertising>();
    services.setBrowser(std::make_unique<SystemBrowser>());
}

} // namespace desktop
