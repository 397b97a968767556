# The bot's kill test of the whole chain: one uninterrupted run gives N, the
# commits it makes; then for every K in 1..N the bot is killed right after its
# K-th committed write and relaunched on that data folder, and the relaunch
# must end the chain like the uninterrupted run: exit 0, past the last quest,
# each price paid exactly once (bot-run-check.cmake checks each run).
# With LEVEL each relaunch must also end in that saved level (a kill round a
# level skip never skips a level, nor replays one).
#   cmake -DPROGRAM=... -DWORK=... -DQUEST=no [-DLEVEL=index] ["-DPAID=..."] [-DSAVED=key=value] [-DSTRIDE=1] -P bot-kill-sweep.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT STRIDE)
  set(STRIDE 1)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(check ${CMAKE_CURRENT_LIST_DIR}/bot-run-check.cmake)
set(common -DPROGRAM=${PROGRAM} -DEXIT=0 -DCHAIN=ON -DQUEST=${QUEST}
           "-DLINE=the quest chain has no further quest")
if(DEFINED PAID)
  list(APPEND common "-DPAID=${PAID}")
endif()
if(DEFINED SAVED)
  list(APPEND common "-DSAVED=${SAVED}")
endif()
if(DEFINED LEVEL)
  list(APPEND common -DLEVEL=${LEVEL})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${common} -DWORK=${WORK}/whole -P ${check}
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the uninterrupted run failed: ${errors}")
endif()
file(READ ${WORK}/whole/report.json report)
string(JSON commits GET "${report}" ledger commits)
set(failures "")
set(swept 0)
foreach(k RANGE 1 ${commits} ${STRIDE})
  execute_process(COMMAND ${CMAKE_COMMAND} ${common} -DWORK=${WORK}/kill-${k} -DKILL_AFTER=${k}
                          -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  math(EXPR swept "${swept} + 1")
  if(result EQUAL 0)
    file(REMOVE_RECURSE ${WORK}/kill-${k})
  else()
    string(APPEND failures "\n  killed after write ${k}: ${errors}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "relaunches that did not end the chain whole:${failures}")
endif()
message(STATUS "${swept} kill points of ${commits} commits swept, each ended whole")
