# cmake -DLIBRARY=FILE -DREADELF=.. -DNM=.. [-DPHONE=ON] [-DEXTRA_ALLOWED=regex] -P check_library.cmake
# Fails unless FILE needs no library but those a phone build has as well (the NDK's own, or
# one docs/android.md builds for Android), and neither calls nor carries SDL, X11, Wayland or
# a JVM: on a phone none of them is there to load. Nor may it call EGL 1.5, which a phone has
# only from a later release than the oldest the app supports (API 24), nor import an EGL
# extension's function, which EGL hands out only through eglGetProcAddress.
# With PHONE=ON the library is one built for a phone: it may need only what every phone has
# (the libraries docs/android.md builds are linked in statically), under their unversioned
# names, and libc++_shared.so, which the app ships when it builds with ANDROID_STL=c++_shared.
if(PHONE)
  set(allowed "^(liblog|libdl|libz|libEGL|libGLESv2|libandroid|libc|libm|libc\\+\\+_shared)\\.so$")
else()
  set(allowed "^(libpng16|libjpeg|libtiff|libfreetype|libcurl|libEGL|libGLESv2|libtinyxml2|libz|libjansson|libstdc\\+\\+|libm|libgcc_s|libc|libdl|libpthread|librt|ld-linux[-a-z0-9_]*)\\.so")
endif()
set(egl15 "eglCreateSync|eglDestroySync|eglClientWaitSync|eglGetSyncAttrib|eglWaitSync|eglCreateImage|eglDestroyImage|eglGetPlatformDisplay|eglCreatePlatformWindowSurface|eglCreatePlatformPixmapSurface")
set(forbidden_symbols "^(SDL_|Mix_|X[A-Z][A-Za-z]|xcb_|wl_|glX|JNI_CreateJavaVM|JNI_GetCreatedJavaVMs|(${egl15})$|egl[A-Za-z]+(EXT|KHR|MESA|ANDROID|NV)$)")

function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${error}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

get_filename_component(name ${LIBRARY} NAME)
set(problems "")

run(dynamic ${READELF} --dynamic --wide ${LIBRARY})
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed_lines "${dynamic}")
set(needed "")
foreach(line ${needed_lines})
  string(REGEX REPLACE ".*Shared library: \\[(.*)\\].*" "\\1" soname "${line}")
  list(APPEND needed ${soname})
  if(NOT soname MATCHES "${allowed}" AND NOT (EXTRA_ALLOWED AND soname MATCHES "${EXTRA_ALLOWED}"))
    string(APPEND problems "\n  ${name} needs ${soname}, which a phone build has no counterpart for")
  endif()
endforeach()
if(NOT needed)
  string(APPEND problems "\n  ${name} shows no NEEDED entries at all: is it a shared library?")
endif()

foreach(kind undefined defined)
  run(symbols ${NM} --dynamic --${kind}-only ${LIBRARY})
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line ${lines})
    string(REGEX REPLACE "^.* ([^ ]+)$" "\\1" symbol "${line}")
    string(REGEX REPLACE "@.*$" "" symbol "${symbol}")
    if(symbol MATCHES "${forbidden_symbols}")
      string(APPEND problems "\n  ${name} has ${symbol} ${kind}")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "${name} is not fit for a phone:${problems}")
endif()
list(JOIN needed " " needed_text)
message(STATUS "${name} needs only: ${needed_text}")
