# Runs the program headless three times on one data folder: on a recorded
# walk that gathers what an unlockable area costs and stands in its spend
# area until it is paid, then the same walk again, then without input. Each
# run's report must hold exactly the expected counts, so the payment took
# what was owed and nothing more, and the relaunches found the area open and
# paid nothing again (the second walk keeps what it gathers).
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -DFRAMES=...
#         -DPAID=Wood=0,Stone=0 -DKEPT=Wood=4,Stone=2 -P unlock-check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(item_count report item out_var)
  string(JSON length ERROR_VARIABLE length_error LENGTH "${report}" inventory)
  if(length_error)
    message(FATAL_ERROR "the report has no inventory")
  endif()
  set(found 0)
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

function(run_once name expected)
  execute_process(COMMAND ${PROGRAM} --headless --frames ${FRAMES} ${ARGN}
                          --data-dir ${WORK}/data --report ${WORK}/${name}.json
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${result}): ${errors}")
  endif()
  file(READ ${WORK}/${name}.json report)
  string(JSON state ERROR_VARIABLE state_error GET "${report}" gameState)
  if(state_error OR NOT state STREQUAL "Gameplay")
    message(FATAL_ERROR "${name} run: game state is '${state}', not Gameplay")
  endif()
  string(REPLACE "," ";" expected "${expected}")
  foreach(pair ${expected})
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 item)
    list(GET parts 1 want)
    item_count("${report}" ${item} count)
    if(NOT count EQUAL want)
      message(FATAL_ERROR "after the ${name} run the inventory holds ${count} ${item}, expected ${want}")
    endif()
    message(STATUS "${name} run: ${count} ${item}")
  endforeach()
endfunction()

run_once(walk "${PAID}" --input ${SCRIPT})
run_once(walk-again "${KEPT}" --input ${SCRIPT})
run_once(relaunch "${KEPT}")
