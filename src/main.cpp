#include "EntryPoint.h"

#include <X11/Xlib.h>
#include <clocale>

namespace {

// Whether the X display that DISPLAY names opens: the window library aborts
// the program when it cannot. Here, so that only the game links X11 and its
// macros stay out of the library.
bool DisplayOpens()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Wide printf must handle non-ASCII letters; numbers keep the "C" format.
    setlocale(LC_CTYPE, "C.UTF-8");
    return QuillmoorMain(argc, argv, DisplayOpens);
}
