#include "render/WindowManagerCheck.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace loom::render {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The window a property of `window` names, or 0.
::Window windowProperty(Display* display, ::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        named = *reinterpret_cast<::Window*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

// Whether `atom` is among the atoms of the root's _NET_SUPPORTED list.
bool supported(Display* display, ::Window root, Atom atom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32 && data != nullptr) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) {
            found = atoms[i] == atom;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

// A running window manager names a window of its own on the root, which names itself back
// (a manager that has gone leaves the first behind); it lists full screen among what it does.
bool windowManagerHandlesFullScreen(Display* display) {
    const ::Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window manager = windowProperty(display, root, check);
    if (manager == 0) {
        return false;
    }
    // The named window may be gone: errors are not fatal here, and reading it fails then.
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const bool alive = windowProperty(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    return alive && supported(display, root, XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}
#endif

}  // namespace

bool desktopHandlesFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return windowManagerHandlesFullScreen(info.info.x11.display);
    }
#endif
    return true;
}

}  // namespace loom::render
