// The registry of the named AI schemes: creates all of them on first use,
// lets composite schemes find their parts, steps every scheme once a logic
// step and answers lookups by name. A singleton; it owns the schemes.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Utils/CSingleton.h"

#include <map>
#include <string>

class CAIScheme;

class CAISchemeManager : public CSingleton<CAISchemeManager>, public IFrameListener
{
public:
    CAISchemeManager();
    ~CAISchemeManager() override;

    void FrameStarted(float dt) override;
    bool FramesDuringPause(EPauseVariant variant) override;

    void RegisterScheme(const std::wstring& name, CAIScheme* scheme);
    void UnregisterScheme(const std::wstring& name);
    // Null for a name that is not registered.
    CAIScheme* GetScheme(const std::wstring& name) const;
    void SetBoidDebug(bool on);
    size_t GetSchemeCount() const { return schemes.size(); }

private:
    std::map<std::wstring, CAIScheme*> schemes;
    CListenerRegistration mListening;
};
