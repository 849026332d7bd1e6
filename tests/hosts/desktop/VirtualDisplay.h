#pragma once
// A virtual X server of the test's own (Xvfb, on a display number it picks itself), and what a
// user does to a window there: find it, resize it, look at it, click and type into it, close it.
// Pointer and keys go through the XTEST extension, so the program sees real input events.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace desktop::test {

// The window's picture, as RGB rows from the top.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

struct WindowPlace {
    int x = 0;  // on the root window
    int y = 0;
    int width = 0;
    int height = 0;
};

class VirtualDisplay {
public:
    // The server runs until the object goes; without Xvfb installed, `isOpen()` is false.
    VirtualDisplay(int screenWidth, int screenHeight) {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
        std::vector<std::string> argv = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> args;
        for (std::string& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        if (posix_spawnp(&m_server, "Xvfb", &actions, nullptr, args.data(), environ) != 0) {
            m_server = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        // The server writes its display number once it listens.
        pollfd wait{fds[0], POLLIN, 0};
        while (m_server > 0 && ::poll(&wait, 1, 20000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number.push_back(c);
        }
        ::close(fds[0]);
        if (number.empty()) {
            return;
        }
        m_name = ":" + number;
        // Windows come and go while the tree is walked; a request about one that went is no failure.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        m_display = XOpenDisplay(m_name.c_str());
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        if (m_display != nullptr && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
            XCloseDisplay(m_display);
            m_display = nullptr;
        }
    }
    ~VirtualDisplay() {
        if (m_windowManager > 0) {
            ::kill(m_windowManager, SIGTERM);
            int status = 0;
            ::waitpid(m_windowManager, &status, 0);
        }
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            int status = 0;
            ::waitpid(m_server, &status, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // Starts a window manager (title bars, borders, full screen) with `home` as its home
    // folder; true once it has taken over the screen.
    bool startWindowManager(const std::string& home) {
        const std::string display = "DISPLAY=" + m_name;
        std::filesystem::create_directories(home);
        const std::string homeVariable = "HOME=" + home;
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) {
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "HOME=", 5) != 0) {
                env.push_back(*e);
            }
        }
        env.push_back(const_cast<char*>(display.c_str()));
        env.push_back(const_cast<char*>(homeVariable.c_str()));
        env.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char name[] = "openbox";
        char* args[] = {name, nullptr};
        if (posix_spawnp(&m_windowManager, "openbox", &actions, nullptr, args, env.data()) != 0) {
            m_windowManager = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
        return m_windowManager > 0 && waitFor([&] {
                   Atom type = 0;
                   int format = 0;
                   unsigned long items = 0;
                   unsigned long after = 0;
                   unsigned char* data = nullptr;
                   const bool there = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False,
                                                         XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
                                      items == 1;
                   if (data != nullptr) {
                       XFree(data);
                   }
                   return there;
               });
    }
    // For the program's DISPLAY.
    const std::string& name() const { return m_name; }

    // Asks `ready` every 20 ms of real time until it says yes or `seconds` have passed: the
    // program under test runs in its own process at its own pace.
    static bool waitFor(const std::function<bool()>& ready, double seconds = 30.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // A viewable window with this title, or 0; a window manager puts it inside its frame.
    Window findWindow(const std::string& title) const { return findBelow(DefaultRootWindow(m_display), title); }

    WindowPlace place(Window window) const {
        WindowPlace place;
        XWindowAttributes attributes;
        Window child = 0;
        if (XGetWindowAttributes(m_display, window, &attributes) != 0) {
            place.width = attributes.width;
            place.height = attributes.height;
            XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &place.x, &place.y, &child);
        }
        return place;
    }

    // The window with what the window manager put around it (its frame, a child of the root).
    WindowPlace outerPlace(Window window) const {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window top = window;
        while (XQueryTree(m_display, top, &root, &parent, &children, &count) != 0) {
            if (children != nullptr) {
                XFree(children);
                children = nullptr;
            }
            if (parent == root || parent == 0) {
                break;
            }
            top = parent;
        }
        WindowPlace place;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, top, &attributes) != 0) {
            place = WindowPlace{attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                                attributes.height + 2 * attributes.border_width};
        }
        return place;
    }

    void resize(Window window, int width, int height) {
        XResizeWindow(m_display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(m_display, False);
    }

    // What the window shows now; empty when it cannot be read.
    WindowPicture capture(Window window) const {
        WindowPicture picture;
        const WindowPlace where = place(window);
        if (where.width <= 0 || where.height <= 0) {
            return picture;
        }
        XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(where.width),
                                  static_cast<unsigned>(where.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return picture;
        }
        picture.width = where.width;
        picture.height = where.height;
        picture.rgb.resize(static_cast<std::size_t>(where.width) * where.height * 3);
        for (int y = 0; y < where.height; ++y) {
            for (int x = 0; x < where.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                std::uint8_t* out = &picture.rgb[(static_cast<std::size_t>(y) * where.width + x) * 3];
                out[0] = static_cast<std::uint8_t>((pixel & image->red_mask) >> shift(image->red_mask));
                out[1] = static_cast<std::uint8_t>((pixel & image->green_mask) >> shift(image->green_mask));
                out[2] = static_cast<std::uint8_t>((pixel & image->blue_mask) >> shift(image->blue_mask));
            }
        }
        XDestroyImage(image);
        return picture;
    }

    // The window's class (WM_CLASS), which a menu entry's StartupWMClass names.
    std::string windowClass(Window window) const {
        XClassHint hint{nullptr, nullptr};
        std::string name;
        if (XGetClassHint(m_display, window, &hint) != 0) {
            name = hint.res_class != nullptr ? hint.res_class : "";
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        return name;
    }

    // The first picture of the window's icon (_NET_WM_ICON), as RGB rows from the top with
    // every pixel's alpha in `alpha`; empty without one.
    WindowPicture icon(Window window, std::vector<std::uint8_t>* alpha = nullptr) const {
        WindowPicture picture;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const Atom property = XInternAtom(m_display, "_NET_WM_ICON", False);
        if (XGetWindowProperty(m_display, window, property, 0, 1 << 22, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            type == XA_CARDINAL && format == 32 && count >= 2) {
            // Format 32 comes as longs, one ARGB pixel each, after the width and the height.
            const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
            const unsigned long width = values[0];
            const unsigned long height = values[1];
            if (width > 0 && height > 0 && count >= 2 + width * height) {
                picture.width = static_cast<int>(width);
                picture.height = static_cast<int>(height);
                picture.rgb.resize(width * height * 3);
                if (alpha != nullptr) {
                    alpha->resize(width * height);
                }
                for (unsigned long i = 0; i < width * height; ++i) {
                    const unsigned long argb = values[2 + i];
                    picture.rgb[i * 3] = static_cast<std::uint8_t>(argb >> 16);
                    picture.rgb[i * 3 + 1] = static_cast<std::uint8_t>(argb >> 8);
                    picture.rgb[i * 3 + 2] = static_cast<std::uint8_t>(argb);
                    if (alpha != nullptr) {
                        (*alpha)[i] = static_cast<std::uint8_t>(argb >> 24);
                    }
                }
            }
        }
        if (data != nullptr) {
            XFree(data);
        }
        return picture;
    }

    // A left click at a point of the root window.
    void click(int x, int y) {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
        XSync(m_display, False);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XSync(m_display, False);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XSync(m_display, False);
    }

    void movePointer(int x, int y) {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
        XSync(m_display, False);
    }

    void pressKey(KeySym key) {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XSync(m_display, False);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XSync(m_display, False);
    }

    // What a window manager's close button sends.
    void close(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XSync(m_display, False);
    }

private:
    Window findBelow(Window under, const std::string& title) const {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(m_display, under, &root, &parent, &children, &count) == 0) {
            return 0;
        }
        Window found = 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(m_display, children[i], &name) != 0 && name != nullptr) {
                XWindowAttributes attributes;
                if (title == name && XGetWindowAttributes(m_display, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                }
                XFree(name);
            }
            if (found == 0) {
                found = findBelow(children[i], title);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    static int shift(unsigned long mask) {
        int s = 0;
        while (mask != 0 && (mask & 1UL) == 0) {
            mask >>= 1;
            ++s;
        }
        return s;
    }

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_name;
    Display* m_display = nullptr;
};

}  // namespace desktop::test
