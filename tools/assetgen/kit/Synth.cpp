/*
 * Generates and shapes sound one sample at a time, then gathers it in a buffer. Oscillators and
 * envelopes depend only on their arguments, while a filter remembers earlier samples and must be
 * fed in order. Mix sums samples by frame, and its effects rewrite the whole buffer in place, so
 * their order matters: normalise belongs after the steps that add signal, as those can raise the
 * peak.
 */
#include "kit/Synth.h"

#include <algorithm>
#include <cmath>

#include "kit/Geometry.h"

namespace kit {

float oscillator(Wave wave, float phase) {
    // Using floor keeps the fraction in 0 to 1 for negative phases too: -0.25 becomes 0.75.
    float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2.0f * kPi * p);
        case Wave::Triangle: return 1.0f - 4.0f * std::fabs(p - 0.5f);
        case Wave::Saw: return 2.0f * p - 1.0f;
        case Wave::Square: return p < 0.5f ? 1.0f : -1.0f;
    }
    return 0.0f;
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880.
float noteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

float Adsr::level(float t, float hold) const {
    if (t < 0) return 0;
    float held;
    if (t < attack) held = t / attack;
    else if (t < attack + decay) held = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else held = sustain;
    if (t <= hold) return held;
    // Release starts from the level actually reached, even in mid-attack: with attack 0.1, hold
    // 0.05 and release 0.2, it falls from 0.5 and is 0.25 at t 0.15. The inner call has t equal to
    // hold, so it goes no deeper.
    float atRelease = level(hold, hold);
    float r = (t - hold) / release;
    return r >= 1.0f ? 0.0f : atRelease * (1.0f - r);
}

float pluck(float t, float attack, float decayTime) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decayTime);
}

// Dividing by a0 here lets process leave out that factor for every sample.
Biquad::Biquad(float b0_, float b1_, float b2_, float a0, float a1_, float a2_)
    : b0(b0_ / a0), b1(b1_ / a0), b2(b2_ / a0), a1(a1_ / a0), a2(a2_ / a0) {}

Biquad Biquad::lowPass(float frequency, float q) {
    float w = 2 * kPi * frequency / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(float frequency, float q) {
    float w = 2 * kPi * frequency / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandPass(float frequency, float q) {
    float w = 2 * kPi * frequency / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must move first, or x2 would receive the new sample. This history is why
    // each separate signal needs a filter of its own.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

Mix::Mix(float seconds, unsigned channels)
    : mFrames(static_cast<size_t>(seconds * kRate)), mChannels(channels),
      mLeft(mFrames, 0.0f), mRight(channels > 1 ? mFrames : 0, 0.0f) {}

void Mix::add(size_t frame, float value, float pan) {
    if (frame >= mFrames) return;
    if (mChannels == 1) {
        mLeft[frame] += value;
        return;
    }
    // Maps pan to an angle from 0 to a quarter turn, so the squared gains sum to 1 and loudness
    // holds across the field; the centre gives each side about 0.707.
    float angle = (pan + 1.0f) * kPi / 4.0f;
    mLeft[frame] += value * std::cos(angle);
    mRight[frame] += value * std::sin(angle);
}

void Mix::wrapTail(size_t loopFrames) {
    for (size_t i = loopFrames; i < mFrames; ++i) {
        // The modulo folds a tail longer than the loop several times: with a loop of 100, frame
        // 250 lands on 50. loopFrames must be above zero, and the buffer keeps its length, so read
        // back only loopFrames frames.
        mLeft[i % loopFrames] += mLeft[i];
        if (mChannels > 1) mRight[i % loopFrames] += mRight[i];
    }
}

void Mix::normalise(float peak) {
    // The small floor avoids dividing by zero on silence. One gain serves both sides, which keeps
    // the stereo balance.
    float most = 1e-6f;
    for (float v : mLeft) most = std::max(most, std::fabs(v));
    for (float v : mRight) most = std::max(most, std::fabs(v));
    float gain = peak / most;
    for (float& v : mLeft) v *= gain;
    for (float& v : mRight) v *= gain;
}

void Mix::fadeOut(float seconds) {
    size_t n = std::min(mFrames, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        mLeft[mFrames - 1 - i] *= g;
        if (mChannels > 1) mRight[mFrames - 1 - i] *= g;
    }
}

void Mix::echo(float delaySeconds, float feedback, float wet) {
    size_t delay = static_cast<size_t>(delaySeconds * kRate);
    auto run = [&](std::vector<float>& ch, std::vector<float>& other, bool cross) {
        std::vector<float> line(ch.size(), 0.0f);
        for (size_t i = delay; i < ch.size(); ++i)
            line[i] = (cross ? other[i - delay] : ch[i - delay]) + line[i - delay] * feedback;
        for (size_t i = 0; i < ch.size(); ++i) ch[i] += line[i] * wet;
    };
    if (mChannels == 1) {
        run(mLeft, mLeft, false);
        return;
    }
    // The first run overwrites the left side, so the right needs this copy to echo the dry signal.
    std::vector<float> dryLeft = mLeft;
    run(mLeft, mRight, true);  // ping-pong: each side echoes the other
    run(mRight, dryLeft, true);
}

std::vector<float> Mix::interleaved(size_t frameCount) const {
    frameCount = std::min(frameCount, mFrames);
    std::vector<float> out;
    out.reserve(frameCount * mChannels);
    for (size_t i = 0; i < frameCount; ++i) {
        out.push_back(mLeft[i]);
        if (mChannels > 1) out.push_back(mRight[i]);
    }
    return out;
}

}  // namespace kit
