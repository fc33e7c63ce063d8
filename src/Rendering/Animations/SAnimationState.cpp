/*
 * Keeps a playhead in seconds over an animation it does not own and picks the frame under it.
 * AddTime moves the time and wraps or holds it, RewindTo sets it by fraction, and GetCurrentFrame
 * only reads it. A null animation counts as length 0 and shows gNullFrame.
 */
#include "Rendering/Animations/SAnimationState.h"

#include "Rendering/Animations/SAnimation.h"

#include <cmath>

SAnimationState::SAnimationState(SAnimation* animation)
    : time(0.0f), speed(1.0f), loop(true), stopped(false), animation(animation)
{
}

float SAnimationState::Length() const
{
    return animation ? animation->TotalLength() : 0.0f;
}

void SAnimationState::RewindTo(float fraction)
{
    // Written as a negation so that NaN also becomes 0.
    if (!(fraction > 0.0f))
        fraction = 0.0f;
    else if (fraction > 1.0f)
        fraction = 1.0f;
    time = fraction * Length();
}

void SAnimationState::AddTime(float step)
{
    time += step * speed;
    const float length = Length();
    if (loop) {
        if (length <= 0.0f) {
            time = 0.0f;
        } else if (time > length) {
            // fmod rather than repeated subtraction: a huge or infinite time
            // must not spin; a whole number of lengths lands on the end, not 0.
            time = std::fmod(time, length);
            // The negated test also catches the NaN that fmod gives for an infinite time.
            if (!(time > 0.0f))
                time = length;
        }
    } else if (time > length) {
        time = length;
    }
}

const SAnimationFrame& SAnimationState::GetCurrentFrame() const
{
    if (!animation)
        return gNullFrame;
    const std::vector<STimedAnimationFrame>& frames = animation->frames;
    const size_t n = frames.size();
    if (n == 0)
        return gNullFrame;
    if (n == 1)
        return frames[0].frame;
    // A frame covers the time after its predecessor's end up to and including its own: with ends
    // 1, 2 and 3, time 2 shows the second frame and 2.5 the third.
    if (time > frames[n - 2].endTime)
        return frames[n - 1].frame;
    for (size_t k = n - 2; k >= 1; --k) {
        if (time > frames[k - 1].endTime)
            return frames[k].frame;
    }
    return frames[0].frame;
}
