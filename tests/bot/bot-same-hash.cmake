# Runs the bot twice on fresh data folders with the same task and seed: both
# runs must end alike (exit 0) with the same stateHash in their reports, as
# the bot draws on nothing but the game's state.
#   cmake -DPROGRAM=... -DWORK=... ["-DARGS=--quests-off;--bot-task;pay:4.4,2.6"] -P bot-same-hash.cmake
file(REMOVE_RECURSE ${WORK})
set(hashes)
foreach(run a b)
  execute_process(COMMAND ${PROGRAM} --headless --bot ${ARGS} --seed 4242 --data-dir ${WORK}/${run}
                          --report ${WORK}/${run}.json
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run} ended with ${result}: ${errors}")
  endif()
  file(READ ${WORK}/${run}.json report)
  string(JSON hash GET "${report}" stateHash)
  string(JSON frames GET "${report}" frames)
  list(APPEND hashes "${hash}@${frames}")
endforeach()
list(GET hashes 0 first)
list(GET hashes 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the two runs differ: ${first} against ${second} (stateHash@frames)")
endif()
message(STATUS "both runs: ${first}")
