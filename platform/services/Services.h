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
    std::vector<HapticPulse> pulses;       // every pulse given, in order
};

class Browser {
  public:
    virtual ~Browser() = default;
    // Opens an http or https address; any other scheme is refused with a log line. True if opened.
    bool open(std::string_view url);
    std::vector<std::string> opened;
  protected:
    virtual void show(const std::string& url);   // headless: logs it
};

// A stand-in rewarded advertisement: shown, it completes and then runs `onReward`.
class Advertising {
  public:
    virtual ~Advertising() = default;
    virtual void showRewarded(std::function<void()> onReward) { ++shown; onReward(); }
    bool busy() const { return busy_; }    // the desktop overlay is still counting down
    int shown = 0;
  protected:
    bool busy_ = false;
};

enum class SoundEffect { Button, Throw, Hit, Dodge, Win, Lose, Purchase };

class Audio {
  public:
    virtual ~Audio() = default;
    virtual void play(SoundEffect effect) { if (!muted) played.push_back(effect); }
    bool muted = false;                    // the sound setting
    std::vector<SoundEffect> played;
};

// One line per message on standard error; control characters are escaped.
class Log {
  public:
    virtual ~Log() = default;
    virtual void line(std::string_view message);
    std::vector<std::string> lines;        // every line written, escaped
    bool toStandardError = true;
};

// Control characters as \n, \t, \xNN; everything else unchanged.
std::string escapeForLog(std::string_view text);

struct Services {
    std::unique_ptr<Haptics> haptics = std::make_unique<Haptics>();
    std::unique_ptr<Browser> browser = std::make_unique<Browser>();
    std::unique_ptr<Advertising> advertising = std::make_unique<Advertising>();
    std::unique_ptr<Audio> audio = std::make_unique<Audio>();
    std::unique_ptr<Log> log = std::make_unique<Log>();
};

} // namespace platform
