#include "GUI/CInGameOptionChooser.h"

#include "CGame.h"
#include "Input/CPlayerController.h"
#include "Logic/CPlayer.h"

CInGameOptionChooser::CInGameOptionChooser(CPhysical* player) : mPlayer(player), mVisible(false)
{
    if (CGame::Exists())
        CGame::GetSingleton()->AddFrameListener(this);
}

CInGameOptionChooser::~CInGameOptionChooser()
{
    if (CGame::Exists())
        CGame::GetSingleton()->RemoveFrameListener(this);
    ReleaseHandler();
}

CInGameOptionChooser* CInGameOptionChooser::ForPlayer(CPlayer* player)
{
    CPlayerController* controller = player ? player->GetPlayerController() : nullptr;
    if (!controller)
        return nullptr;
    CInGameOptionChooser* chooser = dynamic_cast<CInGameOptionChooser*>(controller->GetOptionChooser());
    if (!chooser) {
        chooser = new CInGameOptionChooser(player);
        controller->SetOptionChooser(chooser);
    }
    return chooser;
}

void CInGameOptionChooser::SetOptionHandler(IOptionChooserHandler* handler)
{
    if (handler == mHandler.Get())
        return;
    ReleaseHandler();
    mHandler = handler;
    if (!handler)
        return;
    if (handler->mChooser && handler->mChooser != this)
        handler->mChooser->Hide();
    handler->mChooser = this;
    handler->mPlayer = mPlayer;
}

void CInGameOptionChooser::SetOption(const char* option)
{
    mOptions.assign(1, option ? option : "");
}

void CInGameOptionChooser::OptionSelected(int option)
{
    // Held here too, so the handler outlives a choice that replaces it.
    Memory::RefCntPtr<IOptionChooserHandler> handler = mHandler;
    if (handler && option >= 0)
        handler->OptionSelected(static_cast<unsigned long>(option));
    ReleaseHandler();
    Hide();
}

void CInGameOptionChooser::FrameStarted(float step)
{
    if (mVisible && mHandler)
        mHandler->Update(step);
}

void CInGameOptionChooser::ReleaseHandler()
{
    if (!mHandler)
        return;
    if (mHandler->mChooser == this)
        mHandler->mChooser = nullptr;
    mHandler = Memory::RefCntPtr<IOptionChooserHandler>();
}
