# The kid-safe build, three starts without --seed on fresh data folders: the first parental gate
# (rate, once the privacy notice is accepted) must not ask the same question each time. Nothing
# else on the home screen draws random numbers, so the shots of the gate differ only by its
# question; two starts with the same --seed, whose shots must match, show that.
set(script ${RUN}/gate.txt)
file(REMOVE_RECURSE ${RUN})
file(MAKE_DIRECTORY ${RUN})
file(WRITE ${script} "wait 3.5\ntap PindleParentalControls/ppx_accept.png\nwait 1.7\n"
                     "tap Images/0_MainScene/button_feedback.png\nwait 1.6\nshot gate.png\n")
function(start name)
  execute_process(
    COMMAND ${MENDORA} --headless --script ${script} --size 640x480 --shots ${RUN}/${name}
            --data-dir ${RUN}/${name}/data ${ARGN}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "mendora exited with ${status} (${name})")
  endif()
  file(SHA256 ${RUN}/${name}/gate.png hash)
  set(${name} ${hash} PARENT_SCOPE)
endfunction()
start(seeded1 --seed 1)
start(seeded2 --seed 1)
if(NOT seeded1 STREQUAL seeded2)
  message(FATAL_ERROR "two starts with the same seed drew different gates: the shot shows more than the question")
endif()
start(first)
start(second)
start(third)
if(first STREQUAL second AND second STREQUAL third)
  message(FATAL_ERROR "three starts without --seed asked the same first question")
endif()
