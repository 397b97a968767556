# Runs the program headless with the bot on a fresh data folder and checks
# how the run ended: its exit code, a line of its output, and (when given)
# where the report puts the hero.
#   cmake -DPROGRAM=... -DWORK=... "-DARGS=--bot-goal;5,-3" -DEXIT=0 -DLINE=regex
#         [-DXMIN=.. -DXMAX=.. -DZMIN=.. -DZMAX=..] -P bot-run-check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} --headless --bot ${ARGS} --data-dir ${WORK}/data
                        --report ${WORK}/report.json
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL ${EXIT})
  message(FATAL_ERROR "the run ended with ${result}, expected ${EXIT}: ${errors}")
endif()
if(NOT "${output}${errors}" MATCHES "${LINE}")
  message(FATAL_ERROR "no line matches '${LINE}' in: ${errors}")
endif()
string(REGEX MATCHALL "Bot stuck:[^\n]*" stuckLines "${output}${errors}")
list(LENGTH stuckLines stuckCount)
if(EXIT EQUAL 3 AND NOT stuckCount EQUAL 1)
  message(FATAL_ERROR "expected one stuck line, found ${stuckCount}")
endif()
if(NOT EXISTS ${WORK}/report.json)
  message(FATAL_ERROR "no run report was written")
endif()
file(READ ${WORK}/report.json report)
string(JSON frames GET "${report}" frames)
# The hero's end on the ground, as a box around the goal.
if(DEFINED XMIN)
  string(JSON x GET "${report}" player position 0)
  string(JSON z GET "${report}" player position 2)
  if(x LESS ${XMIN} OR x GREATER ${XMAX} OR z LESS ${ZMIN} OR z GREATER ${ZMAX})
    message(FATAL_ERROR "the hero ends at (${x}, ${z}), outside x ${XMIN}..${XMAX}, z ${ZMIN}..${ZMAX}")
  endif()
  message(STATUS "the hero ends at (${x}, ${z}) after ${frames} frames")
endif()
