// The audio device opened after the first frames: what the game asked to sound meanwhile starts as it
// opens, unless the sound is off, either when asked or by the time it opens. Heard through SDL's disk audio
// driver, which writes what the device plays into a file as it would play it.

#if defined(DODGEBALL_WITH_DESKTOP)

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/desktop/DesktopServices.h"
#include "app/desktop/SoundSynth.h"

namespace {

using platform::SoundEffect;
using Clock = std::chrono::steady_clock;

class DeviceAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // SDL's audio brings in D-Bus, whose one-time allocations live until the process ends; not ours.
        __lsan_disable();
#endif
        heard_ = std::filesystem::path(::testing::TempDir()) /
                 (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".raw");
        std::filesystem::remove(heard_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", heard_.c_str(), 1);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(heard_);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }

    // The first quarter second the device played, waited for however slow the machine is.
    std::vector<float> firstQuarterSecond(const desktop::DeviceAudio& audio) {
        EXPECT_TRUE(audio.hasDevice()) << SDL_GetError();
        const size_t wanted = desktop::kSampleRate / 4;
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
        while (fileSamples() < wanted && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<float> samples(wanted);
        std::ifstream file(heard_, std::ios::binary);
        file.read(reinterpret_cast<char*>(samples.data()),
                  static_cast<std::streamsize>(wanted * sizeof(float)));
        EXPECT_EQ(static_cast<size_t>(file.gcount()), wanted * sizeof(float));
        return samples;
    }

    size_t fileSamples() const {
        std::error_code missing;
        return static_cast<size_t>(std::filesystem::file_size(heard_, missing)) / sizeof(float);
    }

    std::filesystem::path heard_;
};

bool silent(const std::vector<float>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; });
}

TEST_F(DeviceAudioTest, WhatWasAskedForBeforeTheDeviceOpenedIsHeardUnlessTheSoundIsOff) {
    const struct {
        const char* what;
        std::function<void(desktop::DeviceAudio&)> beforeOpening;
        bool heard;
    } cases[] = {
        {"nothing asked for", [](desktop::DeviceAudio&) {}, false},
        {"a throw asked for", [](desktop::DeviceAudio& a) { a.play(SoundEffect::Throw); }, true},
        {"more than it has voices for",
         [](desktop::DeviceAudio& a) {
             for (int i = 0; i < 40; ++i)
                 a.play(static_cast<SoundEffect>(i % platform::kSoundEffectCount));
         },
         true},
        {"asked for with the sound off",
         [](desktop::DeviceAudio& a) {
             a.muted = true;
             a.play(SoundEffect::Throw);
         },
         false},
        {"the sound switched off before it opened",
         [](desktop::DeviceAudio& a) {
             a.play(SoundEffect::Throw);
             a.muted = true;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            desktop::DeviceAudio audio;
            c.beforeOpening(audio);
            EXPECT_FALSE(audio.opened());
            audio.open();
            EXPECT_EQ(!silent(firstQuarterSecond(audio)), c.heard);
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::filesystem::remove(heard_);
    }
}

TEST_F(DeviceAudioTest, OnceOpenAnEffectIsHeardAtOnce) {
    desktop::DeviceAudio audio;
    audio.open();
    audio.play(SoundEffect::Throw);
    EXPECT_FALSE(silent(firstQuarterSecond(audio)));
}

} // namespace

#endif
