// The console's loading picture: a full-screen window "ls-bkg" of the GUI root
// with three turning rings and a head, built on first use by "show-loadingscreen"
// and then only shown or hidden. Static only; the window belongs to the GUI root.
#pragma once

namespace GUI {

class CWindow;

class CLoadingScreen
{
public:
    virtual ~CLoadingScreen() = default;

    static void Init();
    static void Show();
    // Nothing before the picture was built.
    static void Hide();
    // The picture's window, null before it was built.
    static CWindow* GetWindow() { return Built(); }

private:
    static CWindow* Built();

    static CWindow* mLoadScreen;
};

}  // namespace GUI
