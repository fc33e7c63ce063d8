// The drop-down console: slides over the upper half of the window on F11,
// shows the last output lines above the input line, hands typed lines to the
// command interpreter, completes command names with Tab and keeps a ten-entry
// history across runs. Every printed line is copied to standard error. Owns
// its two drawables through the drawing list.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "IKeyListener.h"
#include "Utils/CSingleton.h"

#include <cstdint>
#include <deque>
#include <list>
#include <string>

class CHudSprite;
class CHudStaticText;

class CConsole : public CSingleton<CConsole>, public IFrameListener, public IKeyListener
{
public:
    static constexpr uint32_t msCommandHistoryCount = 10;
    // Older output lines are dropped beyond this many.
    static constexpr size_t msMaxOutputLines = 1000;

    CConsole();
    ~CConsole() override;

    void Cleanup() override;

    void Print(const std::wstring& text);
    void Printf(const wchar_t* format, ...);

    bool GetVisible() const { return mVisible; }
    float GetPanelY() const { return mPanelY; }
    void SetVisible(bool visible) { mVisible = visible; }
    unsigned GetWidth() const { return mWidth; }
    unsigned GetHeight() const { return mHeight; }

    void CleanScreen() { mOutputLines.clear(); }
    void ShowAvailableCommands();
    void AddCommandToHistory(const std::wstring& command);
    void PrintBackHistory();
    void PrintForwardHistory();

    void FrameStarted(float step) override;
    bool FramesDuringPause(EPauseVariant) override { return true; }
    void KeyPressed(const SKeyEvent& key) override;
    void TextEntered(const STextEvent& text) override;

    const std::wstring& GetInputLine() const { return mInputLine; }
    void SetInputLine(const std::wstring& line) { mInputLine = line; }
    const std::deque<std::wstring>& GetOutputLines() const { return mOutputLines; }
    const std::list<std::wstring>& GetHistory() const { return m_LastCommands; }
    // The text the console shows: the last output lines and the input line.
    std::wstring BuildDisplayText(float step);
    std::string GetHistoryPath() const;
    void LoadHistory();
    void SaveHistory();

private:
    void CreateDrawables();
    void SlidePanel(float step);
    void SubmitInputLine();

    uint32_t mWidth;
    uint32_t mHeight;
    uint32_t mCharacterSize;
    bool mVisible;
    CHudSprite* mPanel;
    CHudStaticText* mText;
    float mPanelY;  // the panel's top edge, -height when hidden
    std::wstring mInputLine;
    std::deque<std::wstring> mOutputLines;
    std::list<std::wstring> m_LastCommands;
    std::list<std::wstring>::iterator mHistoryPosition;
    bool mHistoryChanged = false;  // since it was read or written
    float mTimeToNextCursorBlink;
    CListenerRegistration mListening;
};
