// Sound synthesis kit: oscillators, envelopes, filters and a mixing buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/Noise.h"

namespace kit {

constexpr float kRate = 44100.0f;

enum class Wave { Sine, Triangle, Saw, Square };

// One cycle of a waveform; phase in cycles.
float oscillator(Wave wave, float phase);
float noteFrequency(int midiNote);

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
struct Adsr {
    float attack, decay, sustain, release;
    float level(float t, float hold) const;
};

// Exponential fall from 1 with the given time constant, after a short linear attack.
float pluck(float t, float attack, float decayTime);

// Second-order filter (the audio cookbook's forms).
class Biquad {
public:
    static Biquad lowPass(float frequency, float q);
    static Biquad highPass(float frequency, float q);
    static Biquad bandPass(float frequency, float q);
    float process(float x);

private:
    Biquad(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0, b1, b2, a1, a2;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// White noise from a fixed seed.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed) : mRng(seed) {}
    float next() { return mRng.uniform() * 2.0f - 1.0f; }

private:
    Rng mRng;
};

// A mono or stereo mixing buffer measured in seconds.
class Mix {
public:
    Mix(float seconds, unsigned channels);
    size_t frames() const { return mFrames; }
    unsigned channels() const { return mChannels; }
    // Adds a sample at a frame; pan -1 left .. 1 right (ignored in mono).
    void add(size_t frame, float value, float pan = 0.0f);
    // Adds the samples past the end onto the start, so the clip loops without a click.
    void wrapTail(size_t loopFrames);
    void normalise(float peak);
    void fadeOut(float seconds);
    // Simple feedback echo for a sense of space.
    void echo(float delaySeconds, float feedback, float wet);
    std::vector<float> interleaved(size_t frameCount) const;
    std::vector<float> interleaved() const { return interleaved(mFrames); }

private:
    size_t mFrames;
    unsigned mChannels;
    std::vector<float> mLeft, mRight;
};

}  // namespace kit
