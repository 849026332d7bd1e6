#pragma once
// Whether a window's full screen can be left to the desktop: a Wayland compositor always
// handles it, an X server only when a window manager that does is running. On a bare X server
// asking for full screen changes what SDL believes the window's size is and nothing else.

struct SDL_Window;

namespace loom::render {

bool desktopHandlesFullScreen(SDL_Window* window);

}  // namespace loom::render
