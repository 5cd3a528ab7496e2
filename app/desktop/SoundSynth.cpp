/*
 * Builds sound effects as sample buffers from short lists of notes. An effect selects its notes
 * and a volume, and the renderer appends the notes in order, mixing a gliding tone with noise
 * under a fading envelope.
 */
#include "app/desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace desktop {

namespace {

constexpr float kTwoPi = 6.2831853f;

struct Note {
    float frequency; // Hz at the start
    float endFrequency;
    float seconds;
    float noise; // share of noise in the note, 0..1
};

// Plays notes one after another, each with a quick attack and an exponential fade.
std::vector<float> render(std::initializer_list<Note> notes, float volume) {
    std::vector<float> samples;
    // The fixed seed makes an effect come out the same each time it is synthesised.
    uint32_t seed = 0x2545F491u;
    for (const Note& note : notes) {
        // A quarter of a second is 11025 samples.
        const int count = static_cast<int>(note.seconds * kSampleRate);
        float phase = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            const float frequency = note.frequency + (note.endFrequency - note.frequency) * t;
            // The phase is accumulated rather than computed from the time, so a gliding pitch
            // stays continuous. A glide from 300 to 700 Hz passes 500 Hz halfway.
            phase += kTwoPi * frequency / kSampleRate;
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits of the seed are scaled to the range from -1 up to just below 1.
            const float noise = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
            // A sine with a little of its octave sounds rounder than a bare sine.
            const float tone = std::sin(phase) * 0.8f + std::sin(phase * 2.0f) * 0.2f;
            // The rise takes about 176 samples, 4 ms, so a note does not start with a click.
            const float attack = std::min(1.0f, static_cast<float>(i) / (0.004f * kSampleRate));
            // The exponential alone would still leave about 2% at the end; the last factor brings
            // it down to nearly zero, so the next note joins without a jump.
            const float envelope = attack * std::exp(-4.0f * t) * (1.0f - t);
            // Tone and noise shares add up to one, so a sample stays within the volume given.
            samples.push_back(volume * envelope * (tone * (1.0f - note.noise) + noise * note.noise));
        }
    }
    return samples;
}

} // namespace

std::vector<float> synthesize(platform::SoundEffect effect) {
    using platform::SoundEffect;
    switch (effect) {
    case SoundEffect::Button:
        return render({{880, 760, 0.07f, 0.0f}}, 0.5f);
    case SoundEffect::Throw:
        return render({{300, 700, 0.25f, 0.75f}}, 0.45f);
    case SoundEffect::Hit:
        return render({{150, 55, 0.2f, 0.35f}}, 0.9f);
    case SoundEffect::Dodge:
        return render({{500, 950, 0.18f, 0.2f}}, 0.45f);
    case SoundEffect::Win:
        // Notes play in sequence, so their lengths add up: this lasts 0.71 seconds.
        return render(
            {{523, 523, 0.12f, 0}, {659, 659, 0.12f, 0}, {784, 784, 0.12f, 0}, {1046, 1046, 0.35f, 0}}, 0.5f);
    case SoundEffect::Lose:
        return render({{392, 392, 0.2f, 0}, {330, 330, 0.2f, 0}, {262, 240, 0.45f, 0}}, 0.5f);
    case SoundEffect::Purchase:
        return render({{988, 988, 0.08f, 0}, {1319, 1319, 0.3f, 0}}, 0.45f);
    case SoundEffect::Miss:
        return render({{420, 260, 0.22f, 0.1f}}, 0.4f);
    case SoundEffect::RouletteTick:
        return render({{1500, 1400, 0.035f, 0.3f}}, 0.4f);
    case SoundEffect::FireReady:
        return render({{440, 880, 0.18f, 0.15f}, {880, 880, 0.25f, 0}}, 0.5f);
    case SoundEffect::Countdown:
        return render({{660, 660, 0.06f, 0}}, 0.35f);
    case SoundEffect::Refusal:
        // Two low, slightly rough notes falling: "no", not a click.
        return render({{233, 220, 0.08f, 0.2f}, {185, 165, 0.14f, 0.2f}}, 0.55f);
    }
    // A value outside the listed effects gives an empty buffer.
    return {};
}

} // namespace desktop
