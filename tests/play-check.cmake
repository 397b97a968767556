# Plays the program headless several times on one data folder and checks each
# run's report: the game reached Gameplay and the inventory holds exactly the
# expected counts (a kind that is absent counts 0). Optionally one saved value
# is read back from the store after every run. Runs that replay the recorded
# input show what a walk gathers, pays or opens; later runs show what survived
# the relaunch and that nothing was given or paid twice.
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -DFRAMES=...
#         -DRUNS=walk:input:Wood=0,Stone=0/relaunch:none:Wood=0,Stone=0
#         [-DSAVED=key=value] -P play-check.cmake
# RUNS lists the runs in order, split by "/": name, "input" or "none", and the
# expected counts as kind=count pairs split by ",".
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(SAVED)
  find_program(SQLITE3 sqlite3)
  if(NOT SQLITE3)
    message(FATAL_ERROR "the sqlite3 tool is needed to read the saved value (tools/install-deps.sh installs it)")
  endif()
endif()

function(item_count report item out_var)
  set(found 0)
  string(JSON length ERROR_VARIABLE length_error LENGTH "${report}" inventory)
  if(length_error)
    message(FATAL_ERROR "the report has no inventory")
  endif()
  if(length GREATER 0)
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
      string(JSON id GET "${report}" inventory ${i} id)
      if(id STREQUAL "${item}")
        string(JSON count GET "${report}" inventory ${i} count)
        math(EXPR found "${found} + ${count}")
      endif()
    endforeach()
  endif()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

function(check_saved_value name)
  string(REPLACE "=" ";" parts "${SAVED}")
  list(GET parts 0 key)
  list(GET parts 1 want)
  execute_process(COMMAND ${SQLITE3} ${WORK}/data/prefs.sqlite "SELECT value FROM prefs WHERE key = '${key}'"
                  RESULT_VARIABLE result OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0 OR NOT value STREQUAL "${want}")
    message(FATAL_ERROR "after the ${name} run the saved ${key} is '${value}', expected ${want}")
  endif()
endfunction()

function(play name replay expected)
  set(input_flags "")
  if(replay STREQUAL "input")
    set(input_flags --input ${SCRIPT})
  endif()
  execute_process(COMMAND ${PROGRAM} --headless --frames ${FRAMES} ${input_flags}
                          --data-dir ${WORK}/data --report ${WORK}/${name}.json
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${result}): ${errors}")
  endif()
  file(READ ${WORK}/${name}.json report)
  string(JSON state ERROR_VARIABLE state_error GET "${report}" gameState)
  if(state_error OR NOT state STREQUAL "Gameplay")
    message(FATAL_ERROR "after the ${name} run the game state is '${state}', not Gameplay")
  endif()
  set(summary "")
  string(REPLACE "," ";" pairs "${expected}")
  foreach(pair IN LISTS pairs)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 item)
    list(GET parts 1 want)
    item_count("${report}" ${item} count)
    if(NOT count EQUAL ${want})
      message(FATAL_ERROR "after the ${name} run the inventory holds ${count} ${item}, expected ${want}")
    endif()
    string(APPEND summary " ${count} ${item}")
  endforeach()
  if(SAVED)
    check_saved_value(${name})
    string(APPEND summary ", saved ${SAVED}")
  endif()
  message(STATUS "${name} run:${summary}")
endfunction()

string(REPLACE "/" ";" runs "${RUNS}")
foreach(run IN LISTS runs)
  string(REPLACE ":" ";" fields "${run}")
  list(GET fields 0 name)
  list(GET fields 1 replay)
  list(GET fields 2 expected)
  play(${name} ${replay} "${expected}")
endforeach()
