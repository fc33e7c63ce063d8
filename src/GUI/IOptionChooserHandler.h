// What an in-game option chooser calls back: the choice of an option and a
// per-frame step while it serves the handler. Reference counted: the object
// that made the handler and the chooser serving it each hold one; deleted at 0.
#pragma once

class CInGameOptionChooser;
class CPhysical;

class IOptionChooserHandler
{
public:
    IOptionChooserHandler() : mChooser(nullptr), mPlayer(nullptr), mRefCount(0) {}
    virtual ~IOptionChooserHandler() {}
    IOptionChooserHandler(const IOptionChooserHandler&) = delete;
    IOptionChooserHandler& operator=(const IOptionChooserHandler&) = delete;

    virtual void OptionSelected(unsigned long option) = 0;
    virtual void Update(float) {}

    void AddRef() { ++mRefCount; }
    void Release()
    {
        if (--mRefCount <= 0)
            delete this;
    }
    int GetRefCount() const { return mRefCount; }

    // Set by the chooser the handler is attached to.
    CInGameOptionChooser* mChooser;
    CPhysical* mPlayer;

private:
    int mRefCount;
};
