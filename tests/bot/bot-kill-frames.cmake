# The bot's run of the whole chain, killed at frames drawn at random and
# relaunched each time: the relaunch must end like the uninterrupted run.
#
# PART=reference plays the chain once, uninterrupted (bot-run-check.cmake
# checks it), and leaves WORK/reference/report.json: its frame count, quest and
# wave number are what every killed run is measured against.
# PART=0..PARTS-1 reads that report, draws KILLS frames from SEED (one in each
# of KILLS equal stretches of the run, so the kills cover it from the loading
# screen to the last wave; every part prints the whole list) and takes its
# share of them. For each frame N, on a fresh data folder:
#   1. the bot plays until N frames have run and the program is SIGKILLed there
#      (--kill-at-frame: nothing is flushed, only what the store committed
#      survives); just before, it writes what it holds in memory (--report);
#   2. SQLite's integrity check of the saved store answers "ok";
#   3. the game is launched on that folder without the bot and stopped the
#      same way just after the play scene is up (it is some 70 frames after
#      launch; PEEK_FRAMES is a little more, before a worker who walks to a
#      production building on load could make a product), writing what it
#      loaded; every item kind's total must be what the killed run held;
#   4. the bot is relaunched there and plays to the end (bot-run-check.cmake):
#      exit 0, no error logged, the chain ended on QUEST, each price in PAID
#      paid exactly once (none twice, none short), SAVED in the store; its
#      report's waves.number and quest equal the reference's, and the store's
#      integrity check is "ok" again.
#
# The item count of step 3. The ledger's totals add up, by item kind, what
# the hero holds, what spend areas were paid (hexes, buildings, the boat, the
# conversion buildings' inputs, the levels left behind), the loot opened
# chests still owe, the outputs conversion buildings threw and the hero has
# not picked up yet, what unopened chests hold for certain and the products
# piled at production buildings. That total is compared at the kill, not at
# the end: after a relaunch the trees, rocks and logs of the world stand whole
# again and the bot may gather more than the uninterrupted run did, so the
# end's holdings legitimately differ, and a check there would either fail on
# regrowth or be loose enough to miss a lost item. At the kill nothing has
# regrown yet: what the store hands the relaunch must be, item for item, what
# the killed run had. Drops lying loose in the world (a log knocked off a tree
# and not yet picked up, a product on its way to the hero) are world, not the
# save's: they are not counted on either side. A duplicated or lost item shows as a total
# that differs; a price paid twice shows in PAID at the end.
#
#   cmake -DPROGRAM=... -DWORK=... -DPART=reference|0..3 -DQUEST=no [-DLEVEL=index]
#         ["-DPAID=..."] [-DSAVED=key=value] [-DKILLS=20] [-DPARTS=4] [-DSEED=n]
#         -P bot-kill-frames.cmake
cmake_minimum_required(VERSION 3.25)
foreach(default KILLS=20 PARTS=4 SEED=20261230 PEEK_FRAMES=80)
  string(REPLACE "=" ";" pair "${default}")
  list(GET pair 0 name)
  if(NOT DEFINED ${name})
    list(GET pair 1 ${name})
  endif()
endforeach()
set(check ${CMAKE_CURRENT_LIST_DIR}/bot-run-check.cmake)
set(common -DPROGRAM=${PROGRAM} -DEXIT=0 -DCHAIN=ON -DQUEST=${QUEST}
           "-DLINE=the quest chain has no further quest")
foreach(name PAID SAVED LEVEL)
  if(DEFINED ${name})
    list(APPEND common "-D${name}=${${name}}")
  endif()
endforeach()
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(FATAL_ERROR "the sqlite3 tool is needed for the store's integrity check (tools/install-deps.sh installs it)")
endif()

if(PART STREQUAL "reference")
  execute_process(COMMAND ${CMAKE_COMMAND} ${common} -DWORK=${WORK}/reference -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the uninterrupted run failed: ${errors}")
  endif()
  return()
endif()

if(NOT EXISTS ${WORK}/reference/report.json)
  message(FATAL_ERROR "no reference run at ${WORK}/reference (run the test with PART=reference first)")
endif()
file(READ ${WORK}/reference/report.json reference)
string(JSON frames GET "${reference}" frames)
string(JSON wantQuest GET "${reference}" quest no)
string(JSON wantWave GET "${reference}" waves number)

# The kill frames: one in each stretch of the run, from a fixed linear
# congruential sequence (the same list on every machine and in every part).
set(state ${SEED})
set(kills)
math(EXPR last "${KILLS} - 1")
foreach(i RANGE ${last})
  math(EXPR state "(${state} * 1103515245 + 12345) % 2147483648")
  math(EXPR from "1 + (${frames} - 1) * ${i} / ${KILLS}")
  math(EXPR to "1 + (${frames} - 1) * (${i} + 1) / ${KILLS}")
  math(EXPR frame "${from} + ${state} % (${to} - ${from})")
  list(APPEND kills ${frame})
endforeach()
string(REPLACE ";" " " shown "${kills}")
message(STATUS "kill frames of the ${frames}-frame run (seed ${SEED}): ${shown}")

# Every item kind's total in a report's ledger, as "kind=count" sorted.
function(ledger_totals report out)
  string(JSON count LENGTH "${report}" ledger totals)
  set(pairs)
  if(count GREATER 0)
    math(EXPR lastKind "${count} - 1")
    foreach(k RANGE ${lastKind})
      string(JSON kind MEMBER "${report}" ledger totals ${k})
      string(JSON units GET "${report}" ledger totals ${kind})
      if(NOT units EQUAL 0)
        list(APPEND pairs "${kind}=${units}")
      endif()
    endforeach()
  endif()
  list(SORT pairs)
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

function(integrity data out)
  execute_process(COMMAND ${SQLITE3} ${data}/prefs.sqlite "PRAGMA integrity_check"
                  RESULT_VARIABLE result OUTPUT_VARIABLE answer ERROR_VARIABLE errors
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    set(answer "sqlite3 failed: ${errors}")
  endif()
  set(${out} "${answer}" PARENT_SCOPE)
endfunction()

# One kill point; sets failure to what went wrong, or leaves it empty.
function(kill_and_relaunch frame out)
  set(dir ${WORK}/part-${PART}/frame-${frame})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  set(${out} "" PARENT_SCOPE)
  execute_process(COMMAND ${PROGRAM} --headless --bot --data-dir ${dir}/data --kill-at-frame ${frame}
                          --report ${dir}/killed.json
                  RESULT_VARIABLE killed OUTPUT_QUIET ERROR_QUIET)
  if(killed EQUAL 0 OR NOT EXISTS ${dir}/killed.json)
    set(${out} "the run was not stopped at frame ${frame} (exit ${killed})" PARENT_SCOPE)
    return()
  endif()
  integrity(${dir}/data answer)
  if(NOT answer STREQUAL "ok")
    set(${out} "the store's integrity check after the kill says: ${answer}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${PROGRAM} --headless --data-dir ${dir}/data --kill-at-frame ${PEEK_FRAMES}
                          --report ${dir}/relaunched.json
                  RESULT_VARIABLE peeked OUTPUT_QUIET ERROR_QUIET)
  if(NOT EXISTS ${dir}/relaunched.json)
    set(${out} "the relaunch wrote no report of what it loaded (exit ${peeked})" PARENT_SCOPE)
    return()
  endif()
  file(READ ${dir}/killed.json killedReport)
  file(READ ${dir}/relaunched.json loadedReport)
  string(JSON scene GET "${loadedReport}" scene)
  string(JSON hasQuest ERROR_VARIABLE noQuest GET "${loadedReport}" quest no)
  if(NOT scene STREQUAL "Game Scene" OR noQuest)
    set(${out} "the relaunch was still in scene '${scene}' after ${PEEK_FRAMES} frames (raise PEEK_FRAMES)"
        PARENT_SCOPE)
    return()
  endif()
  ledger_totals("${killedReport}" held)
  ledger_totals("${loadedReport}" loaded)
  if(NOT held STREQUAL loaded)
    set(${out} "items differ: the killed run held {${held}}, its relaunch loaded {${loaded}}"
        PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${common} -DWORK=${dir} -DKEEP_DATA=ON -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    string(STRIP "${errors}" errors)
    set(${out} "the relaunch did not end whole: ${errors}" PARENT_SCOPE)
    return()
  endif()
  file(READ ${dir}/report.json endReport)
  string(JSON quest GET "${endReport}" quest no)
  string(JSON wave GET "${endReport}" waves number)
  if(NOT quest EQUAL wantQuest OR NOT wave EQUAL wantWave)
    set(${out} "the relaunch ends on quest ${quest}, wave ${wave}; the uninterrupted run on quest ${wantQuest}, wave ${wantWave}"
        PARENT_SCOPE)
    return()
  endif()
  integrity(${dir}/data answer)
  if(NOT answer STREQUAL "ok")
    set(${out} "the store's integrity check at the end says: ${answer}" PARENT_SCOPE)
    return()
  endif()
  list(LENGTH held kinds)
  message(STATUS "frame ${frame}: killed and relaunched; ${kinds} item kinds held the same, ended on quest ${quest}, wave ${wave}")
  file(REMOVE_RECURSE ${dir})
endfunction()

set(failures "")
math(EXPR first "${KILLS} * ${PART} / ${PARTS}")
math(EXPR past "${KILLS} * (${PART} + 1) / ${PARTS}")
math(EXPR lastIndex "${past} - 1")
foreach(i RANGE ${first} ${lastIndex})
  list(GET kills ${i} frame)
  kill_and_relaunch(${frame} failure)
  if(failure)
    string(APPEND failures "\n  killed at frame ${frame}: ${failure}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "relaunches that did not end like the uninterrupted run:${failures}")
endif()
