// A player's in-game option chooser: a title and a few options offered around
// the player, whose choice goes to an attached handler. So far the least form
// the loot and chests need: it keeps the texts and its visibility and steps
// its handler every frame, but draws nothing yet. Owned by the player's
// controller.
#pragma once

#include "IFrameListener.h"
#include "GUI/IOptionChooserHandler.h"
#include "Input/IOptionChooser.h"

#include <string>
#include <vector>

class CPhysical;
class CPlayer;

class CInGameOptionChooser : public IOptionChooser, public IFrameListener
{
public:
    explicit CInGameOptionChooser(CPhysical* player);
    ~CInGameOptionChooser() override;

    // The chooser of the player's controller, made when it has none; null without a controller.
    static CInGameOptionChooser* ForPlayer(CPlayer* player);

    // Lets the previous handler go, holds a reference on this one and hides
    // the chooser it served before.
    void SetOptionHandler(IOptionChooserHandler* handler);
    IOptionChooserHandler* GetOptionHandler() const { return mHandler.Get(); }
    void SetTitle(const std::string& title) { mTitle = title; }
    void SetOptions(const std::vector<std::string>& options) { mOptions = options; }
    void SetOption(const char* option);
    const std::string& GetTitle() const { return mTitle; }
    const std::vector<std::string>& GetOptions() const { return mOptions; }

    void Show() { mVisible = true; }
    void Hide() { mVisible = false; }
    bool IsVisible() const override { return mVisible; }
    // The handler's choice, then the handler is released and the chooser hidden.
    void OptionSelected(int option) override;

    // Steps the handler while shown.
    void FrameStarted(float step) override;

private:
    void ReleaseHandler();

    CPhysical* mPlayer;
    Memory::RefCntPtr<IOptionChooserHandler> mHandler;
    std::string mTitle;
    std::vector<std::string> mOptions;
    bool mVisible;
};
