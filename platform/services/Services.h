#pragma once
// The services the game calls out to: haptics, browser, advertising, audio and the log.
// Each has a recording default (headless and tests); the desktop front end installs real ones.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class HapticPulse { Heavy, Medium, Light, Selection, Success, Warning, Failure, Default, Vibrate };

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void pulse(HapticPulse kind) { pulses.push_back(kind); }
    std::vector<HapticPulse> pulses; // every pulse given, in order
};

// One line per message on standard error; control characters are escaped.
class Log {
  public:
    virtual ~Log() = default;
    virtual void line(std::string_view message);
    std::vector<std::string> lines; // every line written, escaped
    bool toStandardError = true;
};

class Browser {
  public:
    virtual ~Browser() = default;
    // Opens an http or https address; any other scheme, or an address with spaces or control characters,
    // is refused with a log line. True if opened.
    bool open(std::string_view url);
    std::vector<std::string> opened; // every address opened, in order
    // Where its lines go: the log held in that slot (so a replaced log is followed), else standard error.
    void reportTo(const std::unique_ptr<Log>* logSlot) { logSlot_ = logSlot; }

  protected:
    virtual void show(const std::string& url); // headless: logs it
    void say(std::string_view message) const;

  private:
    const std::unique_ptr<Log>* logSlot_ = nullptr;
};

// A stand-in rewarded advertisement: shown, it completes and then runs `onReward`.
class Advertising {
  public:
    virtual ~Advertising() = default;
    virtual void showRewarded(std::function<void()> onReward) {
        ++shown;
        onReward();
    }
    bool busy() const { return busy_; } // the desktop overlay is still counting down
    int shown = 0;

  protected:
    bool busy_ = false;
};

enum class SoundEffect { Button, Throw, Hit, Dodge, Win, Lose, Purchase };

class Audio {
  public:
    virtual ~Audio() = default;
    virtual void play(SoundEffect effect) {
        if (!muted) played.push_back(effect);
    }
    bool muted = false; // the sound setting
    std::vector<SoundEffect> played;
};

// Control characters (C0, DEL, C1) as \n, \t, \r, \xNN or \u00NN, and bytes that are not UTF-8 as \xNN;
// everything else unchanged. Backslashes are kept, so escaping twice changes nothing.
std::string escapeForLog(std::string_view text);

struct Services {
    Services() { browser->reportTo(&log); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    // A front end's own browser, wired to the log like the default one.
    void setBrowser(std::unique_ptr<Browser> replacement) {
        browser = std::move(replacement);
        browser->reportTo(&log);
    }

    std::unique_ptr<Haptics> haptics = std::make_unique<Haptics>();
    std::unique_ptr<Browser> browser = std::make_unique<Browser>();
    std::unique_ptr<Advertising> advertising = std::make_unique<Advertising>();
    std::unique_ptr<Audio> audio = std::make_unique<Audio>();
    std::unique_ptr<Log> log = std::make_unique<Log>();
};

} // namespace platform
