# The kill test of one play script: the program is stopped by SIGKILL right after
# each of its committed writes in turn, relaunched without input, and what the
# relaunch finds must be whole. Every run keeps the quest chain idle
# (--quests-off), as the play checks do.
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -DFRAMES=... [-DRELAUNCH_FRAMES=100] -P kill-sweep.cmake
# 1. One uninterrupted run on a fresh data folder: its run report's ledger gives N,
#    the commits it makes, and the totals it ends with.
# 2. For every K in 1..N, on a fresh data folder: the run with --kill-after-writes K
#    must die by the signal; the store must pass SQLite's integrity check; a short
#    relaunch without input must reach Gameplay and log no error, and its ledger is
#    compared with the one after K - 1 (K = 0 is a relaunch on an empty folder):
#    per item kind the total (held + paid into spend areas + pending loot + loot of
#    unopened chests) never goes down, no spend area's paid count of a kind goes down
#    no building's level goes down and none stands below a construction it has paid;
#    the loot opened chests still owe lies by them.
# 3. The relaunch after K = N holds exactly the totals of the uninterrupted run.
cmake_minimum_required(VERSION 3.25)
if(NOT RELAUNCH_FRAMES)
  set(RELAUNCH_FRAMES 100)
endif()
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(FATAL_ERROR "the sqlite3 tool is needed for the integrity check (tools/install-deps.sh installs it)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")

function(read_ledger file out_var)
  file(READ ${file} report)
  string(JSON ledger ERROR_VARIABLE error GET "${report}" ledger)
  if(error)
    message(FATAL_ERROR "${file} has no ledger: ${error}")
  endif()
  set(${out_var} "${ledger}" PARENT_SCOPE)
endfunction()

# A count under path... of a ledger, 0 when absent.
function(count_at json out_var)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error)
    set(value 0)
  endif()
  set(${out_var} ${value} PARENT_SCOPE)
endfunction()

# The member names of the object under path... (none when it is absent).
function(members_at json out_var)
  set(names "")
  string(JSON length ERROR_VARIABLE error LENGTH "${json}" ${ARGN})
  if(NOT error AND length GREATER 0)
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
      string(JSON name MEMBER "${json}" ${ARGN} ${i})
      list(APPEND names "${name}")
    endforeach()
  endif()
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

# Every count of `before` under path... must be at most the one in `after`.
function(expect_no_drop what before after)
  members_at("${before}" names ${ARGN})
  foreach(name IN LISTS names)
    count_at("${before}" was ${ARGN} "${name}")
    count_at("${after}" now ${ARGN} "${name}")
    if(now LESS was)
      set(problems "${problems}; ${what} ${name} went from ${was} to ${now}")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

function(relaunch name out_var)
  execute_process(COMMAND ${PROGRAM} --headless --quests-off --frames ${RELAUNCH_FRAMES} --data-dir ${WORK}/data
                          --report ${WORK}/${name}.json
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the relaunch ${name} failed (${result}): ${errors}")
  endif()
  file(READ ${WORK}/${name}.json report)
  string(JSON state ERROR_VARIABLE state_error GET "${report}" gameState)
  string(JSON logged GET "${report}" errors)
  set(problems "")
  if(state_error OR NOT state STREQUAL "Gameplay")
    set(problems "${problems}; the relaunch ends in '${state}', not Gameplay")
  endif()
  if(NOT logged EQUAL 0)
    string(REGEX REPLACE "\n$" "" errors "${errors}")
    set(problems "${problems}; the relaunch logged ${logged} error(s): ${errors}")
  endif()
  set(problems "${problems}" PARENT_SCOPE)
  read_ledger(${WORK}/${name}.json ledger)
  set(${out_var} "${ledger}" PARENT_SCOPE)
endfunction()

# 1. The uninterrupted run.
execute_process(COMMAND ${PROGRAM} --headless --quests-off --frames ${FRAMES} --input ${SCRIPT} --data-dir ${WORK}/data
                        --report ${WORK}/whole.json
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the uninterrupted run failed (${result}): ${errors}")
endif()
read_ledger(${WORK}/whole.json whole)
string(JSON commits GET "${whole}" commits)
if(commits LESS 1)
  message(FATAL_ERROR "the uninterrupted run committed nothing, so there is nothing to sweep")
endif()

# 2. Every crash point, each compared with the one before.
file(REMOVE_RECURSE ${WORK}/data)
relaunch(after-0 previous)
if(problems)
  message(FATAL_ERROR "a launch on an empty data folder is not clean${problems}")
endif()
foreach(k RANGE 1 ${commits})
  file(REMOVE_RECURSE ${WORK}/data)
  execute_process(COMMAND ${PROGRAM} --headless --quests-off --frames ${FRAMES} --input ${SCRIPT} --data-dir ${WORK}/data
                          --kill-after-writes ${k}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  set(problems "")
  if(result EQUAL 0 OR NOT result MATCHES "[Kk]ill")
    set(problems "; the run was not killed at commit ${k} (it ended with '${result}')")
  endif()
  execute_process(COMMAND ${SQLITE3} ${WORK}/data/prefs.sqlite "PRAGMA integrity_check"
                  RESULT_VARIABLE check_result OUTPUT_VARIABLE integrity OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT check_result EQUAL 0 OR NOT integrity STREQUAL "ok")
    set(problems "${problems}; the integrity check says '${integrity}'")
  endif()
  set(kill_problems "${problems}")
  relaunch(after-${k} current)
  set(problems "${kill_problems}${problems}")
  expect_no_drop("the total of" "${previous}" "${current}" totals)
  expect_no_drop("the level of" "${previous}" "${current}" levels)
  string(JSON unraised LENGTH "${current}" unraisedBuildings)
  if(unraised GREATER 0)
    string(JSON first GET "${current}" unraisedBuildings 0)
    set(problems "${problems}; ${first} stands below the level its paid construction raises it to")
  endif()
  # What chests still owe lies by them, ready to be picked up.
  members_at("${current}" owed pendingLoot)
  foreach(kind IN LISTS owed)
    count_at("${current}" want pendingLoot "${kind}")
    count_at("${current}" got lyingLoot "${kind}")
    if(NOT got EQUAL want)
      set(problems "${problems}; chests owe ${want} ${kind} but ${got} lie by them")
    endif()
  endforeach()
  members_at("${previous}" areas spendAreas)
  foreach(area IN LISTS areas)
    expect_no_drop("paid into ${area}:" "${previous}" "${current}" spendAreas "${area}")
  endforeach()
  if(problems)
    string(SUBSTRING "${problems}" 2 -1 problems)
    list(APPEND failures "K=${k}: ${problems}")
  endif()
  set(previous "${current}")
endforeach()

# 3. The last crash point ends where the uninterrupted run ends.
set(problems "")
members_at("${whole}" kinds totals)
members_at("${previous}" more totals)
list(APPEND kinds ${more})
list(REMOVE_DUPLICATES kinds)
foreach(kind IN LISTS kinds)
  count_at("${whole}" want totals "${kind}")
  count_at("${previous}" got totals "${kind}")
  if(NOT got EQUAL want)
    set(problems "${problems}; ${kind} totals ${got} after the relaunch, ${want} in the uninterrupted run")
  endif()
endforeach()
if(problems)
  string(SUBSTRING "${problems}" 2 -1 problems)
  list(APPEND failures "K=${commits} against the uninterrupted run: ${problems}")
endif()

list(LENGTH failures failed)
if(failed GREATER 0)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "${failed} of ${commits} crash points are not whole:\n  ${text}")
endif()
message(STATUS "${commits} crash points swept, each whole")
