# Plays one script through the built game from a fresh run folder, then checks the run against
# SCRIPT's .expect file when there is one. Each line of it is one check:
#   log TEXT      TEXT appears in some event-log line
#   nolog TEXT    TEXT appears in no event-log line
#   count N TEXT  TEXT appears exactly N times in the event log
#   then TEXT     TEXT appears after the place where the previous then line matched
#   file PATH     PATH exists below the run folder
# Lines starting with '#' and empty lines are ignored.
# OPTIONS, when given, are more options for the run (--draw-every-frame).
file(REMOVE_RECURSE ${RUN})
file(MAKE_DIRECTORY ${RUN})
execute_process(
  COMMAND ${MENDORA} --headless --script ${SCRIPT} --size ${SIZE} --seed 1
          --log ${RUN}/log.jsonl --shots ${RUN}/shots --data-dir ${RUN}/data ${OPTIONS}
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
set(cursor 0)  # where the last then line matched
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
  elseif(check MATCHES "^count ([0-9]+) (.*)$")
    # Each occurrence shortens the log by the text's length when it is taken out.
    set(wanted ${CMAKE_MATCH_1})
    set(text "${CMAKE_MATCH_2}")
    string(REPLACE "${text}" "" without "${log}")
    string(LENGTH "${log}" all)
    string(LENGTH "${without}" rest)
    string(LENGTH "${text}" length)
    math(EXPR found "(${all} - ${rest}) / ${length}")
    if(NOT found EQUAL wanted)
      string(APPEND failures "\n  ${found} times in the log, not ${wanted}: ${text}")
    endif()
  elseif(check MATCHES "^then (.*)$")
    string(SUBSTRING "${log}" ${cursor} -1 rest)
    string(FIND "${rest}" "${CMAKE_MATCH_1}" at)
    if(at EQUAL -1)
      string(APPEND failures "\n  not in the log after the previous then line: ${CMAKE_MATCH_1}")
    else()
      string(LENGTH "${CMAKE_MATCH_1}" length)
      math(EXPR cursor "${cursor} + ${at} + ${length}")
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
