// The console singleton. For now it only prints: the drop-down panel, history
// and completion are not here yet; Printf echoes the text to standard error.
#pragma once

#include "Utils/CSingleton.h"

class CConsole : public CSingleton<CConsole>
{
public:
    CConsole();

    void Cleanup() override;

    void Printf(const wchar_t* format, ...);
    unsigned GetWidth() const { return mWidth; }
    void SetVisible(bool visible);

private:
    unsigned mWidth;
};
