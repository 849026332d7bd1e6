# cmake -DCLANG=clang++ -DTRIPLE=aarch64-linux-android24 -DLIBCXX=DIR -DLIBC=DIR -DSTANDINS=DIR
#       -DSOURCES_FILE=FILE -P android_syntax.cmake
# Compiles (syntax only) every source named in SOURCES_FILE, as the phone build would: clang
# for TRIPLE with libc++'s headers. The NDK is not on this machine, so Debian's libc++ 14 (the
# oldest clang and libc++ a phone build may meet) stands in for the NDK's, and Debian's ARM C
# headers (LIBC) for bionic. SOURCES_FILE sets SOURCES, INCLUDES and DEFINES (from the build).
# Any diagnostic fails the pass: the phone build warns with -Wall -Wextra as this one does.
include(${SOURCES_FILE})
set(system_includes "")
foreach(dir ${INCLUDES})
  # The third-party headers are taken from the desktop's folders, after the C library's, so
  # that none of the desktop's C headers shadows the ARM ones.
  if(dir MATCHES "^/usr/")
    list(APPEND system_includes -idirafter ${dir})
  else()
    list(APPEND project_includes -I${dir})
  endif()
endforeach()
# What the compiler finds without being told (jansson.h, zlib.h), after everything else.
list(APPEND system_includes -idirafter /usr/include -idirafter /usr/include/${HOST_MULTIARCH})
list(TRANSFORM DEFINES PREPEND -D)
set(flags --target=${TRIPLE} -std=c++20 -fsyntax-only -Wall -Wextra -fno-color-diagnostics
          -nostdinc++ -nostdlibinc -isystem ${LIBCXX} -isystem ${STANDINS} -isystem ${LIBC}
          ${DEFINES} ${project_includes} ${system_includes})
set(failed 0)
set(report "")
list(LENGTH SOURCES total)
foreach(source ${SOURCES})
  execute_process(COMMAND ${CLANG} ${flags} ${source} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    math(EXPR failed "${failed} + 1")
    string(APPEND report "${out}")
  endif()
endforeach()
if(failed GREATER 0)
  message(FATAL_ERROR "${report}\n${failed} of ${total} files fail the syntax pass for ${TRIPLE}")
endif()
message(STATUS "all ${total} files pass the syntax pass for ${TRIPLE}")
