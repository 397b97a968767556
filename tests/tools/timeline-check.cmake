# The program's timeline, drawn: a short headless (or, with WINDOW=ON,
# offscreen window) run with --timeline writes one JSON line per game second,
# each with the fields tools/plot-run.py reads, and the tool draws it.
#   cmake -DPROGRAM=... -DPYTHON=... -DPLOT=tools/plot-run.py -DWORK=... -DFRAMES=300
#         -DSECONDS=5 [-DWINDOW=ON] -P timeline-check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(mode --headless)
if(WINDOW)
  set(mode)
endif()
execute_process(COMMAND ${PROGRAM} ${mode} --frames ${FRAMES} --data-dir ${WORK}/data
                        --timeline ${WORK}/timeline.jsonl
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run ended with ${result}: ${errors}")
endif()
file(STRINGS ${WORK}/timeline.jsonl lines)
list(LENGTH lines count)
if(NOT count EQUAL SECONDS)
  message(FATAL_ERROR "the timeline has ${count} lines for ${FRAMES} frames, expected ${SECONDS}")
endif()
set(second 0)
foreach(line IN LISTS lines)
  math(EXPR second "${second} + 1")
  string(JSON t GET "${line}" t)
  if(NOT t EQUAL second)
    message(FATAL_ERROR "line ${second} is for second ${t}: ${line}")
  endif()
  foreach(field items villagers enemies wave inWave frameMs frameMsMax)
    string(JSON value ERROR_VARIABLE missing GET "${line}" ${field})
    if(missing)
      message(FATAL_ERROR "line ${second} has no '${field}': ${line}")
    endif()
  endforeach()
endforeach()
# By the last second the play scene is up: the chain shows its first quest.
list(GET lines -1 last)
string(JSON quest ERROR_VARIABLE noQuest GET "${last}" quest)
if(noQuest)
  message(FATAL_ERROR "the last line shows no quest: ${last}")
endif()
execute_process(COMMAND ${PYTHON} ${PLOT} ${WORK}/timeline.jsonl -o ${WORK}/timeline.svg
                RESULT_VARIABLE drawn ERROR_VARIABLE drawErrors OUTPUT_QUIET)
if(NOT drawn EQUAL 0 OR NOT EXISTS ${WORK}/timeline.svg)
  message(FATAL_ERROR "plot-run.py could not draw the timeline: ${drawErrors}")
endif()
