# The libraries of a phone build. zlib, EGL and GLES 2.0 come with the NDK; libpng, libjpeg,
# libtiff, FreeType, jansson, tinyxml2 and curl with OpenSSL are built for each ABI into a
# prefix of their own, named by CMAKE_FIND_ROOT_PATH (docs/android.md says how). Each is put
# under the target name the rest of the build links by, so loom and the game need no branch.
# This file is not built on the project's machines: none of them has the NDK.

find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(TIFF REQUIRED)
find_package(Freetype REQUIRED)
find_package(CURL REQUIRED)
# curl's TLS backend: a static libcurl does not bring it along.
find_package(OpenSSL REQUIRED)
find_path(MENDORA_JANSSON_INCLUDE_DIR jansson.h REQUIRED)
find_library(MENDORA_JANSSON_LIBRARY jansson REQUIRED)
find_path(MENDORA_TINYXML2_INCLUDE_DIR tinyxml2.h REQUIRED)
find_library(MENDORA_TINYXML2_LIBRARY tinyxml2 REQUIRED)

function(mendora_android_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE;LINK")
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_include_directories(PkgConfig::${name} INTERFACE ${arg_INCLUDE})
  target_link_libraries(PkgConfig::${name} INTERFACE ${arg_LINK})
endfunction()

# Static libraries name what they need after them, in the order the linker wants.
mendora_android_library(PNG LINK PNG::PNG ZLIB::ZLIB)
mendora_android_library(JPEG LINK JPEG::JPEG)
mendora_android_library(TIFF LINK TIFF::TIFF JPEG::JPEG ZLIB::ZLIB)
mendora_android_library(FREETYPE LINK Freetype::Freetype PNG::PNG ZLIB::ZLIB)
mendora_android_library(CURL LINK CURL::libcurl OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB)
mendora_android_library(JANSSON INCLUDE ${MENDORA_JANSSON_INCLUDE_DIR} LINK ${MENDORA_JANSSON_LIBRARY})
mendora_android_library(TINYXML2 INCLUDE ${MENDORA_TINYXML2_INCLUDE_DIR} LINK ${MENDORA_TINYXML2_LIBRARY})
# The system's own, found by the NDK's linker in its sysroot.
mendora_android_library(EGL LINK EGL)
mendora_android_library(GLES LINK GLESv2)
