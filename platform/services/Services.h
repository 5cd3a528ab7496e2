#pragma once
// The services the game calls out to: haptics, browser, advertising, audio and the log.
// The defaults (headless) keep nothing per event, so that a run of any length holds its memory; the log
// writes to standard error. The desktop front end installs real ones; tests install recording ones.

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
    virtual void pulse(HapticPulse) {}
};

// One line per message on standard error, as logLine() writes it.
class Log {
  public:
    virtual ~Log() = default;
    virtual void line(std::string_view message);
    bool toStandardError = true;
};

class Browser {
  public:
    virtual ~Browser() = default;
    // Opens an http or https address; any other scheme, or an address with spaces or control characters,
    // is refused with a log line. True if opened.
    bool open(std::string_view url);
    // Opens a page that comes with the game, by its file name among the game's pages (the privacy policy),
    // so that it reads offline: the window opens the local file, the page the file beside it. Only a plain
    // name of letters, digits, '-', '_' and '.' that does not start with a '.' is taken; anything else is
    // refused with a log line. True if opened.
    bool openShipped(std::string_view fileName);
    // Where its lines go: the log held in that slot (so a replaced log is followed), else standard error.
    void reportTo(const std::unique_ptr<Log>* logSlot) { logSlot_ = logSlot; }

  protected:
    virtual void show(const std::string& url);             // headless: logs it
    virtual void showShipped(const std::string& fileName); // headless: logs it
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

// The last five are the front ends' own cues: a throw that missed, each hop of a purchase roulette, the
// fire shot becoming ready, a press refused, each second of the advertisement's countdown.
enum class SoundEffect {
    Button,
    Throw,
    Hit,
    Dodge,
    Win,
    Lose,
    Purchase,
    Miss,
    RouletteTick,
    FireReady,
    Refusal,  // a press that cannot act now
    Countdown // the last: a new effect goes before it
};
inline constexpr int kSoundEffectCount = static_cast<int>(SoundEffect::Countdown) + 1;

class Audio {
  public:
    virtual ~Audio() = default;
    virtual void play(SoundEffect) {}
    bool muted = false; // the sound setting
};

// What a log line shows of a text that may be anything (a stored name, an address): a backslash as \\,
// control characters (C0, DEL, C1) as \n, \t, \r, \xNN or \u00NN, the characters that turn or break a
// line without looking like it (bidirectional controls, U+2028, U+2029) as \uNNNN, and bytes that are not
// UTF-8 as \xNN; everything else unchanged. A line read back can be told apart from any other line.
std::string escapeForLog(std::string_view text);
// A value as a log line quotes it: at most `longest` bytes (whole characters), then a mark saying how long
// it was.
inline constexpr size_t kLongestLoggedValue = 200;
std::string clipForLog(std::string_view value, size_t longest = kLongestLoggedValue);
// A message as the log writes it: clipped to a few thousand bytes, then escaped.
std::string logLine(std::string_view message);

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
