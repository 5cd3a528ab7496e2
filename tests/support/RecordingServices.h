#pragma once
// Services that remember every event, for tests that look at what the game asked of them. The game's own
// services keep nothing per event; a test installs these over them.
//
//   const testsupport::Recorders seen = testsupport::installRecorders(world.services());
//   ... play ...
//   EXPECT_EQ(seen.haptics->pulses, ...);

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Services.h"

namespace testsupport {

class RecordingHaptics : public platform::Haptics {
  public:
    void pulse(platform::HapticPulse kind) override { pulses.push_back(kind); }
    std::vector<platform::HapticPulse> pulses; // every pulse given, in order
};

class RecordingLog : public platform::Log {
  public:
    RecordingLog() { toStandardError = false; }
    void line(std::string_view message) override {
        lines.push_back(platform::logLine(message));
        Log::line(message);
    }
    std::vector<std::string> lines; // every line written, as the log writes it
};

class RecordingBrowser : public platform::Browser {
  public:
    std::vector<std::string> opened; // every address opened, in order

  protected:
    void show(const std::string& url) override {
        opened.push_back(url);
        Browser::show(url);
    }
    void showShipped(const std::string& fileName) override {
        opened.push_back("shipped:" + fileName);
        Browser::showShipped(fileName);
    }
};

class RecordingAudio : public platform::Audio {
  public:
    void play(platform::SoundEffect effect) override {
        if (!muted) played.push_back(effect);
    }
    std::vector<platform::SoundEffect> played; // every sound heard, in order
};

struct Recorders {
    RecordingHaptics* haptics;
    RecordingLog* log;
    RecordingBrowser* browser;
    RecordingAudio* audio;
};

// Puts recording services in place of the haptics, log, browser and audio (the advertising is left alone).
inline Recorders installRecorders(platform::Services& services) {
    auto haptics = std::make_unique<RecordingHaptics>();
    auto log = std::make_unique<RecordingLog>();
    auto browser = std::make_unique<RecordingBrowser>();
    auto audio = std::make_unique<RecordingAudio>();
    audio->muted = services.audio->muted;
    const Recorders recorders{haptics.get(), log.get(), browser.get(), audio.get()};
    services.haptics = std::move(haptics);
    services.log = std::move(log);
    services.setBrowser(std::move(browser));
    services.audio = std::move(audio);
    return recorders;
}

} // namespace testsupport
