// The look every menu window shares: a full-screen window on the GUI root with
// its background, standard buttons with locale captions, and the go-to-screen
// and return actions bound through a screen set.
#pragma once

#include <string>

namespace GUI {

class CButton;
class CGUIObject;
class CScreens;
class CScrollPanel;
class CTextArea;
class CWindow;

namespace MenuLook {

inline constexpr unsigned kMenuLayer = 28;
inline constexpr unsigned kHintLayer = 10;
inline constexpr const char* kMainBackground = "data/GUI/bg-mainmenu.jpg";
inline constexpr const char* kOptionsBackground = "data/GUI/bg-options.jpg";
inline constexpr const char* kLoadingBackground = "data/GUI/loading-screen.jpg";
inline constexpr const char* kButtonUp = "data/GUI/btn-up.png";
inline constexpr const char* kButtonHover = "data/GUI/btn-hover.png";
inline constexpr const char* kButtonDown = "data/GUI/btn-down.png";

CWindow* MakeMenuWindow(const std::string& name, const char* background);
// A standard button with the caption of the locale key.
void AddButton(CGUIObject* window, const std::string& name, const char* key, float x, float y, float w, float h);
// A standard button that shows `screen` through the set's virtual Show.
void AddShowButton(CScreens* screens, CGUIObject* window, const std::string& name, const char* key, float x,
                   float y, float w, float h, const std::wstring& screen);
// A standard button that goes back through the set's virtual ShowPrevious.
void AddReturnButton(CScreens* screens, CGUIObject* window, const std::string& name, float x, float y, float w,
                     float h);
CButton* FindButton(CGUIObject* window, const std::string& name);
// A hint of the GUI root in front of every menu: 400 pixels wide, as high as its text.
CTextArea* MakeHint(const std::string& name, const std::wstring& text, float offsetX);
// Removes the widget's hint, if any, and gives it this one.
void ReplaceHint(CGUIObject* widget, CGUIObject* hint);
// The window prefix + "-screen" with a vertical bar prefix + "-scroll" beside
// the scroll panel prefix + "-panel" it moves, and a return button
// prefix + "-return-button" below. The panel is made in the window.
CWindow* MakeScrollingScreen(CScreens* screens, const std::string& prefix);
CScrollPanel* FindScrollPanel(CGUIObject* window, const std::string& name);
// How many cells of that pitch in pixels fit across the panel; at least one.
unsigned GridColumns(const CGUIObject* panel, float pitch);

}  // namespace MenuLook

}  // namespace GUI
