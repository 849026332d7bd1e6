# The portable core (loom, the game, libmendora.so) is built for phones as well, where there is
# no SDL, X11, Wayland or desktop OpenGL. On the desktop those headers are installed for the
# desktop host, so nothing would stop the core from including one by mistake: each portable
# target therefore sees, ahead of every other include path, a folder of headers under the same
# names that stop the compile with a message.

set(MENDORA_POISON_DIR ${CMAKE_BINARY_DIR}/portable-poison)

function(mendora_write_poison_headers)
  set(patterns SDL2/*.h X11/*.h xcb/*.h GL/*.h wayland-*.h)
  foreach(root ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    foreach(pattern ${patterns})
      file(GLOB_RECURSE headers RELATIVE ${root} LIST_DIRECTORIES false ${root}/${pattern})
      foreach(header ${headers})
        set(names ${header})
        # SDL's own flags put its folder on the path, so its headers are also reached bare.
        if(header MATCHES "^SDL2/(.*)$")
          list(APPEND names ${CMAKE_MATCH_1})
        endif()
        foreach(name ${names})
          file(CONFIGURE OUTPUT ${MENDORA_POISON_DIR}/${name}
               CONTENT "#error \"<${name}> is a desktop header: loom's portable core, the game and libmendora.so are built for phones too and must do without it (desktop code goes in loom_desktop, see loom/CMakeLists.txt, or in hosts/desktop)\"\n"
               @ONLY)
        endforeach()
      endforeach()
    endforeach()
  endforeach()
endfunction()

if(NOT ANDROID)
  mendora_write_poison_headers()
endif()

# Marks a target as part of the portable core: the poisoned headers come first on its path, and
# the checks in tests/portable look at it.
function(mendora_portable_target target)
  set_property(GLOBAL APPEND PROPERTY MENDORA_PORTABLE_TARGETS ${target})
  if(NOT ANDROID)
    target_include_directories(${target} BEFORE PRIVATE ${MENDORA_POISON_DIR})
  endif()
endfunction()
