# Runs the program headless twice on one data folder with the same recorded
# walk to a chest that opens once for all game: the first run must end with
# the chest's loot counted, and the relaunch, walking to the same place, must
# end with the same count (the chest stays opened and gives nothing again).
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -DFRAMES=... -DITEM=Currency -DCOUNT=5 -P open-chest-check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(item_count report_file out_var)
  file(READ ${report_file} report)
  string(JSON state ERROR_VARIABLE state_error GET "${report}" gameState)
  if(state_error OR NOT state STREQUAL "Gameplay")
    message(FATAL_ERROR "${report_file}: game state is '${state}', not Gameplay")
  endif()
  string(JSON length ERROR_VARIABLE length_error LENGTH "${report}" inventory)
  if(length_error)
    message(FATAL_ERROR "${report_file}: the report has no inventory")
  endif()
  set(found 0)
  if(length GREATER 0)
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
      string(JSON id GET "${report}" inventory ${i} id)
      if(id STREQUAL "${ITEM}")
        string(JSON count GET "${report}" inventory ${i} count)
        math(EXPR found "${found} + ${count}")
      endif()
    endforeach()
  endif()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

function(run_once name)
  execute_process(COMMAND ${PROGRAM} --headless --frames ${FRAMES} --input ${SCRIPT}
                          --data-dir ${WORK}/data --report ${WORK}/${name}.json
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${result}): ${errors}")
  endif()
  item_count(${WORK}/${name}.json count)
  if(NOT count EQUAL ${COUNT})
    message(FATAL_ERROR "after the ${name} run the inventory holds ${count} ${ITEM}, expected ${COUNT}")
  endif()
  message(STATUS "${name} run: ${count} ${ITEM}")
endfunction()

run_once(walk)
run_once(relaunch)
