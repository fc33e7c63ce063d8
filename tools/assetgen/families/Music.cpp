// The main theme: 16 bars in A minor at 96 beats a minute (40 s), stereo, with a
// pad, bass, arpeggio, melody and light drums. The tail is folded back onto the
// start, so the piece loops without a seam.
#include <cmath>

#include "families/Families.h"
#include "kit/Synth.h"

namespace assetgen::music {

using namespace kit;

namespace {

// Beats are turned into seconds by this factor: a beat lasts 0.625 s, so a bar lasts 2.5 s and the
// 16 bars fill 40 s.
constexpr float kBeat = 60.0f / 96.0f;
constexpr int kBars = 16;
constexpr float kLength = kBars * 4 * kBeat;

// Pitches count semitones, so adding 12 to a tone moves it up an octave; the parts use this to
// reach higher registers without further tables.
struct Chord {
    int bass;
    int tones[3];
};

// Am, F, C, G: the last bar leads back into the first.
const Chord kChords[4] = {{45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};

// The start counts from the beginning of the phrase, not of the piece, which lets one phrase be
// placed at different bars.
struct Note {
    float beat, beats;
    int pitch;
};

// Both phrases fill four bars without gaps: the last note starts at beat 14 and lasts 2, ending at
// beat 16. Four bars is also one round of the chord table.
const Note kCall[] = {{0, 1, 76},    {1, 0.5f, 74},  {1.5f, 0.5f, 72}, {2, 2, 69},    {4, 1, 72},
                      {5, 1, 74},    {6, 1.5f, 76},  {7.5f, 0.5f, 74}, {8, 1, 79},    {9, 1, 76},
                      {10, 2, 74},   {12, 1, 74},    {13, 0.5f, 72},   {13.5f, 0.5f, 74}, {14, 2, 71}};
const Note kAnswer[] = {{0, 1.5f, 76}, {1.5f, 0.5f, 79}, {2, 2, 81},  {4, 1, 79},  {5, 1, 77},
                        {6, 2, 76},    {8, 1, 76},       {9, 1, 79},  {10, 1, 76}, {11, 1, 72},
                        {12, 1.5f, 74}, {13.5f, 0.5f, 71}, {14, 2, 69}};

size_t frameAt(float seconds) { return static_cast<size_t>(seconds * kRate); }

void voice(Mix& mix, float start, float hold, int pitch, Wave wave, float gain, float pan, Adsr env,
           float cutoff = 0) {
    // The phase is summed frame by frame instead of computed from t, so the vibrato can bend the
    // frequency without a jump in the wave.
    float f = noteFrequency(pitch), phase = 0;
    Biquad filter = Biquad::lowPass(cutoff > 0 ? cutoff : 18000.0f, 0.9f);
    // The release is rendered after the hold, so a note sounds longer than its hold time and may
    // overlap the next one.
    float length = hold + env.release;
    for (size_t i = 0; i < frameAt(length); ++i) {
        float t = i / kRate;
        // Vibrato swings five times a second by 0.4 percent and fades in over the first 0.4 s. At
        // t = 0.2 it has half its depth, so short arpeggio notes stay nearly steady.
        float vibrato = 1.0f + 0.004f * std::sin(2 * 3.14159f * 5.0f * t) * std::fmin(1.0f, t / 0.4f);
        phase += f * vibrato / kRate;
        float v = oscillator(wave, phase) * env.level(t, hold) * gain;
        mix.add(frameAt(start) + i, filter.process(v), pan);
    }
}

void pad(Mix& mix) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar % 4];
        float start = bar * 4 * kBeat;
        for (int k = 0; k < 3; ++k) {
            // The upper octave layer is panned the opposite way: for k = 0 this layer sits at -0.4
            // and the other at 0.4, which spreads the chord over both sides.
            voice(mix, start, 4 * kBeat, c.tones[k], Wave::Triangle, 0.09f, -0.4f + 0.4f * k,
                  {0.4f, 0.3f, 0.8f, 0.9f}, 1500);
            voice(mix, start, 4 * kBeat, c.tones[k] + 12, Wave::Sine, 0.03f, 0.4f - 0.4f * k,
                  {0.6f, 0.3f, 0.7f, 0.9f});
        }
    }
}

void bass(Mix& mix) {
    static const float pattern[] = {0, 1.5f, 2, 3, 3.5f};
    for (int bar = 0; bar < kBars; ++bar)
        for (float beat : pattern) {
            // The last note of the bar jumps up an octave. The exact comparison works because 3.5
            // has an exact float value and comes from the same literal.
            int pitch = kChords[bar % 4].bass + (beat == 3.5f ? 12 : 0);
            voice(mix, (bar * 4 + beat) * kBeat, 0.4f * kBeat, pitch, Wave::Saw, 0.22f, 0,
                  {0.005f, 0.15f, 0.5f, 0.08f}, 500);
        }
}

void arpeggio(Mix& mix, int fromBar, int toBar) {
    for (int bar = fromBar; bar < toBar; ++bar)
        for (int step = 0; step < 8; ++step) {
            static const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
            // In bar 8, step 4 takes tone 0 of the first chord, 57 + 12 = 69, and starts at (32 +
            // 2) * 0.625 = 21.25 s.
            int pitch = kChords[bar % 4].tones[order[step]] + 12;
            voice(mix, (bar * 4 + step * 0.5f) * kBeat, 0.1f, pitch, Wave::Sine, 0.07f, 0.6f,
                  {0.003f, 0.12f, 0.0f, 0.1f});
        }
}

template <size_t N>
void melody(Mix& mix, const Note (&notes)[N], int bar) {
    for (const Note& n : notes)
        voice(mix, (bar * 4 + n.beat) * kBeat, n.beats * kBeat * 0.9f, n.pitch, Wave::Triangle, 0.2f, -0.15f,
              {0.02f, 0.15f, 0.65f, 0.35f}, 3500);
}

void kick(Mix& mix, float start) {
    float phase = 0;
    for (size_t i = 0; i < frameAt(0.3f); ++i) {
        float t = i / kRate;
        // The pitch drops quickly from 125 Hz towards 45 Hz; after 0.1 s it is near 49 Hz. That
        // fall gives the drum its punch.
        phase += (45.0f + 80.0f * std::exp(-t * 30.0f)) / kRate;
        mix.add(frameAt(start) + i, oscillator(Wave::Sine, phase) * std::exp(-t * 9.0f) * 0.45f);
    }
}

void hat(Mix& mix, float start, std::uint64_t seed, float gain) {
    NoiseSource noise(seed);
    Biquad filter = Biquad::highPass(7000, 0.7f);
    for (size_t i = 0; i < frameAt(0.06f); ++i)
        mix.add(frameAt(start) + i, filter.process(noise.next()) * std::exp(-(i / kRate) * 60.0f) * gain, 0.3f);
}

void drums(Mix& mix, int fromBar, int toBar) {
    for (int bar = fromBar; bar < toBar; ++bar)
        for (int eighth = 0; eighth < 8; ++eighth) {
            float start = (bar * 4 + eighth * 0.5f) * kBeat;
            if (eighth == 0 || eighth == 5) kick(mix, start);
            // A seed per eighth gives the hats different noise while a rebuild repeats the same
            // sequence. Hats on the beat are louder than those between.
            hat(mix, start, static_cast<std::uint64_t>(bar * 8 + eighth), eighth % 2 ? 0.05f : 0.09f);
        }
}

}  // namespace

SoundClip mainTheme() {
    // Four spare seconds take the releases and echoes that run past the end; the last pad chord,
    // for one, rings until 40.9 s.
    Mix mix(kLength + 4.0f, 2);
    pad(mix);
    bass(mix);
    melody(mix, kCall, 4);
    melody(mix, kAnswer, 8);
    melody(mix, kCall, 12);
    arpeggio(mix, 8, 16);
    drums(mix, 8, 16);
    // The order matters: the echo comes first so that its repeats are folded back too, and the
    // level is set last because folding adds sound to the opening.
    mix.echo(kBeat * 0.75f, 0.35f, 0.25f);
    size_t loop = frameAt(kLength);
    mix.wrapTail(loop);
    mix.normalise(0.8f);
    return {mix.interleaved(loop), 2, static_cast<unsigned>(kRate)};
}

}  // namespace assetgen::music
