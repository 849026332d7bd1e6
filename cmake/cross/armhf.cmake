# Cross build for arm-linux-gnueabihf with Debian's cross compiler; the libraries are Debian's own packages
# of that architecture (multiarch), and the tests run under qemu-user (tools/cross).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# qemu finds the architecture's loader in /lib, where Debian's multiarch packages put it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
# pkg-config reads the architecture's own .pc files, not the desktop's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
