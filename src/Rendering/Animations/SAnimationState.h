// The play state of one animation for one sprite or widget. Made and destroyed
// by the animation manager, which advances it every logic step; its users set
// the fields directly (speed, loop) as well.
#pragma once

struct SAnimation;
struct SAnimationFrame;

struct SAnimationState
{
    explicit SAnimationState(SAnimation* animation);

    void Play() { stopped = false; }
    // The time is kept.
    void Stop() { stopped = true; }
    // A fraction of the length, held to 0..1.
    void RewindTo(float fraction);
    // A looping state comes back into (0, length]; another rests at the end.
    void AddTime(float step);
    // Valid as long as the animation is.
    const SAnimationFrame& GetCurrentFrame() const;

    float time;
    float speed;
    bool loop;
    bool stopped;
    SAnimation* animation;  // not owned

private:
    float Length() const;
};
