// The three boss themes: 8 driving bars in a minor key, stereo, with a bass
// ostinato in eighths, low power chords, a harmonic-minor motif, kick and
// snare. Each boss has its own key, tempo and motif; the tail is folded back
// onto the start, so each piece loops without a seam.
#include <cmath>

#include "families/Families.h"
#include "kit/Synth.h"

namespace assetgen::bossmusic {

using namespace kit;

namespace {

constexpr int kBossBars = 8;

struct Theme {
    float bpm;
    int root;          // MIDI note of the bass
    int motif[8];      // scale steps over root + 24, one per half bar
    Wave lead;
};

// Steps of the harmonic minor scale.
const int kMinor[8] = {0, 2, 3, 5, 7, 8, 11, 12};

const Theme kThemes[3] = {
    {132, 40, {0, 2, 4, 2, 5, 4, 6, 7}, Wave::Square},    // the bone warden: E minor
    {120, 38, {4, 3, 2, 0, 2, 3, 6, 4}, Wave::Saw},       // the brood mother: D minor
    {108, 36, {7, 6, 5, 4, 5, 2, 1, 0}, Wave::Triangle},  // the lich: C minor
};

// Bar by bar the bass moves i, i, VI, V.
const int kBossProgression[4] = {0, 0, 8, 7};

class Score {
public:
    explicit Score(const Theme& theme) : mTheme(theme), mBeat(60.0f / theme.bpm) {}

    float length() const { return kBossBars * 4 * mBeat; }

    void bassLine(Mix& mix) const {
        for (int bar = 0; bar < kBossBars; ++bar)
            for (int eighth = 0; eighth < 8; ++eighth) {
                const int pitch = mTheme.root + kBossProgression[bar % 4] + (eighth % 4 == 3 ? 12 : 0);
                note(mix, (bar * 4 + eighth * 0.5f) * mBeat, 0.4f * mBeat, pitch, Wave::Saw, 0.2f, 0,
                     {0.004f, 0.1f, 0.6f, 0.05f}, 700);
            }
    }

    void chords(Mix& mix) const {
        for (int bar = 0; bar < kBossBars; ++bar) {
            const int base = mTheme.root + 12 + kBossProgression[bar % 4];
            for (int k = 0; k < 2; ++k)
                note(mix, bar * 4 * mBeat, 4 * mBeat, base + 7 * k, Wave::Square, 0.05f, k ? 0.5f : -0.5f,
                     {0.05f, 0.4f, 0.6f, 0.3f}, 1200);
        }
    }

    void motif(Mix& mix) const {
        for (int bar = 4; bar < kBossBars; ++bar)
            for (int half = 0; half < 2; ++half) {
                const int step = mTheme.motif[((bar - 4) * 2 + half) % 8];
                const int pitch = mTheme.root + 24 + kMinor[step];
                note(mix, (bar * 4 + half * 2) * mBeat, 1.8f * mBeat, pitch, mTheme.lead, 0.12f, -0.2f,
                     {0.02f, 0.2f, 0.6f, 0.3f}, 2800);
            }
    }

    void drums(Mix& mix) const {
        for (int bar = 0; bar < kBossBars; ++bar)
            for (int beat = 0; beat < 4; ++beat) {
                const float at = (bar * 4 + beat) * mBeat;
                if (beat % 2 == 0)
                    drum(mix, at);
                else
                    snare(mix, at, static_cast<std::uint64_t>(bar * 4 + beat + 1));
            }
    }

private:
    static size_t at(float seconds) { return static_cast<size_t>(seconds * kRate); }

    static void note(Mix& mix, float start, float hold, int pitch, Wave wave, float gain, float pan, Adsr env,
                     float cutoff) {
        const float f = noteFrequency(pitch);
        float phase = 0;
        Biquad filter = Biquad::lowPass(cutoff, 0.9f);
        for (size_t i = 0; i < at(hold + env.release); ++i) {
            const float t = i / kRate;
            phase += f / kRate;
            mix.add(at(start) + i, filter.process(oscillator(wave, phase) * env.level(t, hold) * gain), pan);
        }
    }

    static void drum(Mix& mix, float start) {
        float phase = 0;
        for (size_t i = 0; i < at(0.35f); ++i) {
            const float t = i / kRate;
            phase += (40.0f + 90.0f * std::exp(-t * 25.0f)) / kRate;
            mix.add(at(start) + i, oscillator(Wave::Sine, phase) * std::exp(-t * 8.0f) * 0.5f);
        }
    }

    static void snare(Mix& mix, float start, std::uint64_t seed) {
        NoiseSource noise(seed);
        Biquad filter = Biquad::bandPass(1800, 0.8f);
        for (size_t i = 0; i < at(0.15f); ++i)
            mix.add(at(start) + i, filter.process(noise.next()) * std::exp(-(i / kRate) * 25.0f) * 0.3f, 0.15f);
    }

    const Theme& mTheme;
    float mBeat;
};

}  // namespace

}  // namespace assetgen::bossmusic

namespace assetgen::music {

SoundClip bossTheme(int boss) {
    const bossmusic::Score score(bossmusic::kThemes[boss % 3]);
    kit::Mix mix(score.length() + 2.0f, 2);
    score.bassLine(mix);
    score.chords(mix);
    score.motif(mix);
    score.drums(mix);
    mix.echo(0.18f, 0.3f, 0.2f);
    const size_t loop = static_cast<size_t>(score.length() * kit::kRate);
    mix.wrapTail(loop);
    mix.normalise(0.8f);
    return {mix.interleaved(loop), 2, static_cast<unsigned>(kit::kRate)};
}

}  // namespace assetgen::music
