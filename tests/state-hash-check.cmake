# Plays the program headless three times, each on a fresh data folder: twice
# with the same seed and recorded input, once with other input. The first two
# reports must carry the same stateHash, the third another one. The quest
# chain is kept idle (--quests-off): the scripts walk from the level's start.
#   cmake -DPROGRAM=... -DSCRIPT=... -DOTHER_SCRIPT=... -DWORK=... -DFRAMES=... -DSEED=...
#         -P state-hash-check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name script out_var)
  execute_process(COMMAND ${PROGRAM} --headless --quests-off --frames ${FRAMES} --seed ${SEED} --input ${script}
                          --data-dir ${WORK}/${name} --report ${WORK}/${name}.json
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${result}): ${errors}")
  endif()
  file(READ ${WORK}/${name}.json report)
  string(JSON hash ERROR_VARIABLE hash_error GET "${report}" stateHash)
  if(hash_error OR NOT hash MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$")
    message(FATAL_ERROR "the ${name} report has no stateHash of 16 hex digits ('${hash}')")
  endif()
  message(STATUS "${name} run: stateHash ${hash}")
  set(${out_var} ${hash} PARENT_SCOPE)
endfunction()

play(first ${SCRIPT} first)
play(again ${SCRIPT} again)
play(other ${OTHER_SCRIPT} other)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same seed and input gave two states: ${first} and ${again}")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "other input gave the same stateHash ${first}")
endif()
