// Shows the damage one object takes: the "bloodsplatter" and "blood-splat"
// effects, the amount floating up over it in red, and an actor crying out
// with one of its "damaged" sounds. Owned by its object;
// the object is not owned.
#pragma once

class IBleedTarget;

class CBleeder
{
public:
    explicit CBleeder(IBleedTarget* attached);
    virtual ~CBleeder() {}

    // The amount as already lowered by resistance, written without decimals.
    virtual void Bleed(float amount);

private:
    IBleedTarget* mAttached;
};
