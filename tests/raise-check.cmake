# Runs the program headless twice on one data folder: first on a recorded
# walk that gathers items and pays them into a building's construction, then
# without input. After each run the report's inventory must hold exactly the
# expected counts of every listed kind (a kind that is absent counts 0), and
# the saved level of the building must be the expected one: the payment
# reaches the construction, the level survives the relaunch and nothing is
# paid twice.
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -DFRAMES=... -DITEMS=Wood=1,Stone=0
#         -DLEVEL_KEY=0_Building0_BuildingLevel -DLEVEL=1 -P raise-check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(FATAL_ERROR "the sqlite3 tool is needed to read the saved building level (tools/install-deps.sh installs it)")
endif()
string(REPLACE "," ";" expected_items "${ITEMS}")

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

function(run_once name)
  execute_process(COMMAND ${PROGRAM} --headless --frames ${FRAMES} ${ARGN}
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
  foreach(pair IN LISTS expected_items)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 item)
    list(GET parts 1 want)
    item_count("${report}" ${item} count)
    if(NOT count EQUAL ${want})
      message(FATAL_ERROR "after the ${name} run the inventory holds ${count} ${item}, expected ${want}")
    endif()
    string(APPEND summary " ${count} ${item}")
  endforeach()
  execute_process(COMMAND ${SQLITE3} ${WORK}/data/prefs.sqlite
                          "SELECT value FROM prefs WHERE key = '${LEVEL_KEY}'"
                  RESULT_VARIABLE query_result OUTPUT_VARIABLE level OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT query_result EQUAL 0 OR NOT level STREQUAL "${LEVEL}")
    message(FATAL_ERROR "after the ${name} run the saved ${LEVEL_KEY} is '${level}', expected ${LEVEL}")
  endif()
  string(APPEND summary ", ${LEVEL_KEY} ${level}")
  message(STATUS "${name} run:${summary}")
endfunction()

run_once(raise --input ${SCRIPT})
run_once(relaunch)
