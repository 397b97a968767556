# Runs the program headless on a recorded input script and checks where the
# player ends: the hero walks the first island as a player would, from the
# level's start point (the quest chain is kept idle with --quests-off).
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -DFRAMES=... -DAXIS=2 -DMIN=.. -DMAX=.. -P walk-check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} --headless --quests-off --frames ${FRAMES} --input ${SCRIPT}
                        --data-dir ${WORK}/data --report ${WORK}/report.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}): ${errors}")
endif()
file(READ ${WORK}/report.json report)
string(JSON value GET "${report}" player position ${AXIS})
string(JSON state GET "${report}" gameState)
if(NOT state STREQUAL "Gameplay")
  message(FATAL_ERROR "game state is ${state}, not Gameplay")
endif()
if(value LESS ${MIN} OR value GREATER ${MAX})
  message(FATAL_ERROR "player position[${AXIS}] is ${value}, expected ${MIN}..${MAX}")
endif()
message(STATUS "player position[${AXIS}] = ${value}")
