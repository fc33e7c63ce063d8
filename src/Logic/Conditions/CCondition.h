// A condition of the rules that holds or not at the moment it is asked. So far
// only the check that actors' activation reads; the condition kinds come with
// the rules' conditions. Owned by whoever read it from its data.
#pragma once

class CCondition
{
public:
    virtual ~CCondition() {}

    // The least form always holds.
    virtual bool SpecificCheck() { return true; }
};
