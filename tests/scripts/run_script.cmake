# Plays one script through the built game from a fresh run folder, then checks the run against
# SCRIPT's .expect file when there is one. Each line of it is one check:
#   log TEXT      TEXT appears in some event-log line
#   nolog TEXT    TEXT appears in no event-log line
#   file PATH     PATH exists below the run folder
# Lines starting with '#' and empty lines are ignored.
file(REMOVE_RECURSE ${RUN})
file(MAKE_DIRECTORY ${RUN})
execute_process(
  COMMAND ${MENDORA} --headless --script ${SCRIPT} --size ${SIZE} --seed 1
          --log ${RUN}/log.jsonl --shots ${RUN}/shots --data-dir ${RUN}/data
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mendora exited with ${status}")
endif()
string(REGEX REPLACE "\\.txt$" ".expect" expectations ${SCRIPT})
if(NOT EXISTS ${expectations})
  return()
endif()
file(READ ${RUN}/log.jsonl log)
file(STRINGS ${expectations} checks)
set(failures "")
foreach(check IN LISTS checks)
  if(check MATCHES "^#" OR check STREQUAL "")
    continue()
  endif()
  if(check MATCHES "^log (.*)$")
    string(FIND "${log}" "${CMAKE_MATCH_1}" at)
    if(at EQUAL -1)
      string(APPEND failures "\n  not in the log: ${CMAKE_MATCH_1}")
    endif()
  elseif(check MATCHES "^nolog (.*)$")
    string(FIND "${log}" "${CMAKE_MATCH_1}" at)
    if(NOT at EQUAL -1)
      string(APPEND failures "\n  in the log but must not be: ${CMAKE_MATCH_1}")
    endif()
  elseif(check MATCHES "^file (.*)$")
    if(NOT EXISTS ${RUN}/${CMAKE_MATCH_1})
      string(APPEND failures "\n  no file ${CMAKE_MATCH_1}")
    endif()
  else()
    string(APPEND failures "\n  a check this runner does not know: ${check}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${SCRIPT} at ${SIZE}:${failures}")
endif()
