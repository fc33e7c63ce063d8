// Short mono sound effects (the game places them in stereo itself), built from
// oscillators, noise, envelopes and filters.
#include <cmath>

#include "families/Families.h"
#include "kit/Synth.h"

namespace assetgen::sounds {

using namespace kit;

namespace {

// Rounds down to a whole frame, and serves both as a start position and as a loop limit.
size_t frameAt(float seconds) { return static_cast<size_t>(seconds * kRate); }
float timeAt(size_t frame) { return static_cast<float>(frame) / kRate; }

// The fade brings the end of the clip to silence so that it doesn't stop with a click. The level
// is set afterwards, so the peak is measured on the faded sound.
SoundClip finish(Mix& mix, float peak = 0.9f) {
    mix.fadeOut(0.01f);
    mix.normalise(peak);
    return {mix.interleaved(), 1, static_cast<unsigned>(kRate)};
}

// A tone whose pitch glides from f0 to f1, shaped by an envelope function.
template <typename Envelope>
void tone(Mix& mix, float start, float length, Wave wave, float f0, float f1, float gain, Envelope env) {
    // Summing the phase keeps the wave continuous while the pitch glides; multiplying the current
    // frequency by t would distort the glide.
    float phase = 0;
    for (size_t i = 0; i < frameAt(length); ++i) {
        float t = timeAt(i), k = t / length;
        // k runs from 0 towards 1 over the length, so a glide from 1800 to 1200 Hz passes 1500 Hz
        // halfway.
        phase += (f0 + (f1 - f0) * k) / kRate;
        mix.add(frameAt(start) + i, oscillator(wave, phase) * gain * env(t));
    }
}

// Filtered noise shaped by an envelope; the filter may change over time.
template <typename Envelope, typename FilterAt>
void noise(Mix& mix, float start, float length, std::uint64_t seed, float gain, Envelope env, FilterAt filterAt) {
    // The same seed gives the same noise, so layers that should sound independent need different
    // seeds.
    NoiseSource source(seed);
    Biquad filter = filterAt(0.0f);
    for (size_t i = 0; i < frameAt(length); ++i) {
        float t = timeAt(i);
        // The two callbacks use different scales: the filter gets the elapsed fraction from 0 to
        // 1, while the envelope gets seconds. Frame 0 also passes through here.
        if (i % 64 == 0) filter = filterAt(t / length);  // coarse sweeps are enough
        mix.add(frameAt(start) + i, filter.process(source.next()) * gain * env(t));
    }
}

// The values are captured by copy because the returned function is used after this call has ended.
auto decay(float attack, float time) {
    return [=](float t) { return pluck(t, attack, time); };
}

// Adapts a constant filter to the callback that the noise layer expects; the elapsed fraction is
// ignored.
auto fixedFilter(Biquad f) {
    return [=](float) { return f; };
}

SoundClip click() {
    Mix m(0.08f, 1);
    noise(m, 0, 0.01f, 1, 0.6f, decay(0.0005f, 0.003f), fixedFilter(Biquad::highPass(3000, 0.7f)));
    tone(m, 0, 0.06f, Wave::Sine, 1800, 1200, 0.8f, decay(0.001f, 0.012f));
    return finish(m, 0.7f);
}

SoundClip chime(const int* notes, int count, float spacing, float ring) {
    // The last note starts one spacing before spacing * count, so its ring fits. Four notes at
    // 0.07 with a ring of 0.5 give 0.78 s, and the last one ends at 0.71 s. The array must hold at
    // least count notes.
    Mix m(spacing * count + ring, 1);
    for (int i = 0; i < count; ++i) {
        float f = noteFrequency(notes[i]);
        tone(m, i * spacing, ring, Wave::Sine, f, f, 0.6f, decay(0.003f, ring / 4));
        // The overtone lies slightly above the octave, which gives a metallic shimmer, and it
        // decays twice as fast as the main note.
        tone(m, i * spacing, ring, Wave::Sine, f * 2.01f, f * 2.01f, 0.2f, decay(0.002f, ring / 8));
    }
    return finish(m, 0.8f);
}

// The pitch factor moves the thump and the dull noise together, while the sharp crack stays at
// 4000 Hz. At 0.85 the thump falls from 136 to 42.5 Hz.
SoundClip hit(std::uint64_t seed, float pitch) {
    Mix m(0.3f, 1);
    tone(m, 0, 0.25f, Wave::Sine, 160 * pitch, 50 * pitch, 1.0f, decay(0.002f, 0.06f));
    noise(m, 0, 0.15f, seed, 0.8f, decay(0.001f, 0.025f), fixedFilter(Biquad::lowPass(1800 * pitch, 0.8f)));
    noise(m, 0, 0.04f, seed + 1, 0.3f, decay(0.0005f, 0.006f), fixedFilter(Biquad::highPass(4000, 0.7f)));
    return finish(m);
}

SoundClip swing() {
    Mix m(0.32f, 1);
    // A squared sine starts and ends at zero and peaks at 0.15 s, while the band rises from 500 to
    // 2700 Hz, so the swish swells and passes without a hard edge.
    auto bell = [](float t) { float k = t / 0.3f; return std::sin(3.14159f * k) * std::sin(3.14159f * k); };
    noise(m, 0, 0.3f, 7, 1.0f, bell, [](float k) { return Biquad::bandPass(500 + 2200 * k, 2.5f); });
    return finish(m, 0.7f);
}

SoundClip spellCast() {
    Mix m(0.9f, 1);
    auto swell = [](float t) { return std::min(1.0f, t / 0.15f) * std::exp(-t * 3.5f); };
    for (int k = 0; k < 3; ++k) {
        // The three voices start at 440, 660 and 880 Hz, and each climbs an octave. The last
        // starts at 0.04 s and ends at 0.89 s, just inside the mix.
        float f = 440.0f * (1 + k * 0.5f);
        tone(m, 0.02f * k, 0.85f, Wave::Triangle, f, f * 2, 0.35f, swell);
    }
    noise(m, 0, 0.8f, 9, 0.25f, swell, [](float k) { return Biquad::bandPass(3000 + 3000 * k, 4); });
    return finish(m, 0.75f);
}

SoundClip fireball() {
    Mix m(0.8f, 1);
    auto roar = [](float t) { return std::min(1.0f, t / 0.05f) * std::exp(-t * 4.0f); };
    // The cutoff closes from 2500 to 500 Hz, so the roar grows duller as it dies away.
    noise(m, 0, 0.8f, 11, 1.0f, roar, [](float k) { return Biquad::lowPass(2500 - 2000 * k, 1.2f); });
    tone(m, 0, 0.5f, Wave::Saw, 90, 45, 0.3f, roar);
    return finish(m);
}

SoundClip frost() {
    Mix m(0.8f, 1);
    const float partials[] = {1.0f, 1.5f, 2.25f, 3.1f};
    for (int i = 0; i < 4; ++i) {
        // The partials lie at 1200, 1800, 2700 and 3720 Hz, enter 0.03 s apart and sink by two
        // percent, like ringing ice.
        float f = 1200.0f * partials[i];
        tone(m, 0.03f * i, 0.7f, Wave::Sine, f, f * 0.98f, 0.3f, decay(0.002f, 0.15f));
    }
    noise(m, 0, 0.6f, 13, 0.3f, decay(0.01f, 0.12f), fixedFilter(Biquad::highPass(5000, 0.7f)));
    return finish(m, 0.7f);
}

// The factor shifts only the low thud: 0.9 gives a cutoff of 630 Hz. Adding 5 to the seed keeps
// the scuff's noise apart from the main seeds 41 to 44 used by the four steps.
SoundClip step(std::uint64_t seed, float tone0) {
    Mix m(0.14f, 1);
    noise(m, 0, 0.12f, seed, 1.0f, decay(0.002f, 0.025f), fixedFilter(Biquad::lowPass(700 * tone0, 1.0f)));
    noise(m, 0.01f, 0.05f, seed + 5, 0.25f, decay(0.001f, 0.01f), fixedFilter(Biquad::bandPass(2500, 2)));
    return finish(m, 0.55f);
}

SoundClip groan(float f0, float f1, float length, std::uint64_t seed) {
    Mix m(length + 0.05f, 1);
    // This voice has its own loop because it needs vibrato and one filter that runs through the
    // whole sound, neither of which the tone helper offers.
    Biquad filter = Biquad::lowPass(900, 1.5f);
    float phase = 0;
    for (size_t i = 0; i < frameAt(length); ++i) {
        float t = timeAt(i), k = t / length;
        float vibrato = 1 + 0.03f * std::sin(2 * 3.14159f * 6 * t);
        phase += (f0 + (f1 - f0) * k) * vibrato / kRate;
        // After a rise of 0.05 s the voice fades in a straight line and reaches zero at the end,
        // whatever length is asked for.
        float env = std::min(1.0f, t / 0.05f) * (1 - k);
        m.add(i, filter.process(oscillator(Wave::Saw, phase)) * env);
    }
    noise(m, 0, length, seed, 0.15f, [=](float t) { return 1 - t / length; }, fixedFilter(Biquad::bandPass(600, 1)));
    return finish(m, 0.8f);
}

SoundClip slimeDeath() {
    Mix m(0.6f, 1);
    for (int i = 0; i < 5; ++i) {  // wet bubbles bursting
        // The bubbles start from 300 to 660 Hz in steps of 90, and each shoots up to 2.5 times its
        // pitch, which makes it sound like a pop.
        float f = 300.0f + 90.0f * i;
        tone(m, 0.08f * i, 0.15f, Wave::Sine, f, f * 2.5f, 0.5f, decay(0.002f, 0.03f));
    }
    noise(m, 0, 0.5f, 17, 0.4f, decay(0.005f, 0.12f), fixedFilter(Biquad::lowPass(900, 2)));
    return finish(m, 0.8f);
}

SoundClip chestBreak() {
    Mix m(0.6f, 1);
    // The gaps between cracks widen from 0.05 to 0.12 s while the gain falls from 1.0 to 0.4, so
    // the wood seems to splinter and then settle.
    const float cracks[] = {0.0f, 0.05f, 0.11f, 0.2f, 0.32f};
    for (int i = 0; i < 5; ++i)
        noise(m, cracks[i], 0.15f, 20 + i, 1.0f - 0.15f * i, decay(0.0005f, 0.02f),
              fixedFilter(Biquad::bandPass(900 + 250.0f * i, 5)));
    tone(m, 0, 0.2f, Wave::Sine, 120, 60, 0.5f, decay(0.002f, 0.05f));
    return finish(m);
}

SoundClip door() {
    Mix m(0.7f, 1);
    float phase = 0;
    Biquad f = Biquad::bandPass(700, 6);
    for (size_t i = 0; i < frameAt(0.5f); ++i) {  // a creak: a scraped tone that wavers
        float t = timeAt(i);
        // The pitch wavers between 140 and 220 Hz three times a second.
        phase += (180 + 40 * std::sin(2 * 3.14159f * 3 * t)) / kRate;
        float env = std::sin(3.14159f * t / 0.5f);
        m.add(i, f.process(oscillator(Wave::Saw, phase)) * env);
    }
    // The thud starts just as the creak's half sine returns to zero, and it ends at 0.7 s, exactly
    // filling the mix.
    tone(m, 0.5f, 0.2f, Wave::Sine, 90, 60, 0.8f, decay(0.002f, 0.04f));
    return finish(m, 0.7f);
}

SoundClip lairSpawn() {
    Mix m(0.7f, 1);
    // Earth shifting, then a low rising groan as something crawls out.
    noise(m, 0, 0.45f, 31, 0.6f, decay(0.02f, 0.15f), fixedFilter(Biquad::lowPass(500, 1)));
    tone(m, 0.1f, 0.5f, Wave::Saw, 70, 140, 0.35f, decay(0.05f, 0.2f));
    return finish(m, 0.7f);
}

// A deep bell for a boss: inharmonic partials that ring for seconds.
SoundClip gong() {
    Mix m(4.0f, 1);
    const float partials[] = {1.0f, 1.48f, 2.09f, 2.76f, 3.51f};
    for (int i = 0; i < 5; ++i)
        tone(m, 0, 4.0f, Wave::Sine, 65 * partials[i], 64 * partials[i], 0.5f / (i + 1), decay(0.004f, 1.4f / (1 + i * 0.4f)));
    noise(m, 0, 0.08f, 61, 0.3f, decay(0.001f, 0.02f), fixedFilter(Biquad::lowPass(900, 0.8f)));
    return finish(m, 0.85f);
}

}  // namespace

// Variants of hits and steps reuse one recipe with another seed and pitch. The counts passed to
// the chimes must match their note tables, and a value outside the cases gives an empty clip.
SoundClip effect(Effect kind) {
    static const int reloadNotes[] = {72, 76, 79, 84};
    static const int pickupNotes[] = {84, 91};
    static const int levelNotes[] = {60, 64, 67, 72, 76, 79, 84};
    static const int storyNotes[] = {69, 72, 76, 81, 76};
    switch (kind) {
        case Effect::Click: return click();
        case Effect::Reload: return chime(reloadNotes, 4, 0.07f, 0.5f);
        case Effect::Hit1: return hit(31, 1.0f);
        case Effect::Hit2: return hit(32, 0.85f);
        case Effect::Hit3: return hit(33, 1.2f);
        case Effect::Swing: return swing();
        case Effect::SpellCast: return spellCast();
        case Effect::Fireball: return fireball();
        case Effect::Frost: return frost();
        case Effect::Step1: return step(41, 1.0f);
        case Effect::Step2: return step(42, 0.9f);
        case Effect::Step3: return step(43, 1.1f);
        case Effect::Step4: return step(44, 0.95f);
        case Effect::PlayerDeath: return groan(220, 90, 1.0f, 51);
        case Effect::MonsterDeath: return groan(110, 45, 0.8f, 52);
        case Effect::SlimeDeath: return slimeDeath();
        case Effect::Pickup: return chime(pickupNotes, 2, 0.06f, 0.3f);
        case Effect::LevelUp: return chime(levelNotes, 7, 0.09f, 0.8f);
        case Effect::ChestBreak: return chestBreak();
        case Effect::Door: return door();
        case Effect::LairSpawn: return lairSpawn();
        case Effect::StoryChime: return chime(storyNotes, 5, 0.35f, 2.5f);
        case Effect::BossGong: return gong();
    }
    return {};
}

}  // namespace assetgen::sounds
