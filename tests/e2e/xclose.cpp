// Sends a window manager's close request (WM_DELETE_WINDOW) to every top-level
// window that asks for one, as a desktop does when the user closes a window.
// Xvfb runs no window manager, so end-to-end tests use this instead.
// "xclose --list" only prints each such window's size as "WIDTHxHEIGHT".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstring>

static bool WantsDeleteRequest(Display* display, Window window, Atom deleteAtom)
{
    Atom* protocols = nullptr;
    int count = 0;
    bool wants = false;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            wants = wants || protocols[i] == deleteAtom;
        XFree(protocols);
    }
    return wants;
}

// A window that goes while the tree is walked (a game making its window again)
// is no longer one to close or list; Xlib's own handler would end the program.
static int IgnoreGoneWindow(Display*, XErrorEvent* error)
{
    if (error->error_code != BadWindow)
        fprintf(stderr, "xclose: X error %d\n", error->error_code);
    return 0;
}

int main(int argc, char** argv)
{
    const bool listOnly = argc > 1 && strcmp(argv[1], "--list") == 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fprintf(stderr, "xclose: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreGoneWindow);
    Atom protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned count = 0;
    int sent = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            if (!WantsDeleteRequest(display, children[i], deleteAtom))
                continue;
            if (listOnly) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                    printf("%dx%d\n", attributes.width, attributes.height);
                ++sent;
                continue;
            }
            XEvent event;
            memset(&event, 0, sizeof(event));
            event.xclient.type = ClientMessage;
            event.xclient.window = children[i];
            event.xclient.message_type = protocolsAtom;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(deleteAtom);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, children[i], False, NoEventMask, &event);
            ++sent;
        }
        XFree(children);
    }
    XCloseDisplay(display);
    if (!listOnly)
        printf("%d\n", sent);
    return sent > 0 ? 0 : 1;
}
