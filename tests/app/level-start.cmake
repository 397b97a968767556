# Program checks of --level: it starts the named level on a fresh data folder
# and refuses, with exit code 2 and one line, a level the game does not ship
# and a folder that already holds a saved store, which it leaves unchanged.
#   cmake -DPROGRAM=... -DCONTENT=... -DWORK=... -P level-start.cmake
# However many levels ship, a copy of the content whose list names its first
# level twice gives the test exactly two.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(FATAL_ERROR "the sqlite3 tool is needed to read the saved store (tools/install-deps.sh installs it)")
endif()

file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
set(scene "${WORK}/content/scenes/Game Scene.json")
file(READ "${scene}" text)
# The list's first entry is an object id or a prefab path.
string(REGEX REPLACE "\"levels\": \\[[ \t\r\n]*([0-9]+|\"[^\"]*\")[^]]*\\]" "\"levels\": [\\1,\\1]" doubled
       "${text}")
if(doubled STREQUAL text)
  message(FATAL_ERROR "no level list found in ${scene}")
endif()
file(WRITE "${scene}" "${doubled}")

# Runs the program; sets result and errors (its error output, stripped).
function(run)
  execute_process(COMMAND ${PROGRAM} --headless ${ARGN} RESULT_VARIABLE out OUTPUT_QUIET ERROR_VARIABLE said)
  string(STRIP "${said}" said)
  set(result ${out} PARENT_SCOPE)
  set(errors "${said}" PARENT_SCOPE)
endfunction()

function(expect_refusal what text)
  if(NOT result EQUAL 2)
    message(FATAL_ERROR "${what}: expected exit 2, got ${result}: ${errors}")
  endif()
  string(FIND "${errors}" "\n" newline)
  string(FIND "${errors}" "${text}" at)
  if(NOT newline EQUAL -1 OR at EQUAL -1)
    message(FATAL_ERROR "${what}: expected one line saying \"${text}\", got: ${errors}")
  endif()
endfunction()

function(saved_store folder out_var)
  execute_process(COMMAND ${SQLITE3} ${folder}/prefs.sqlite "SELECT key, value FROM prefs ORDER BY key"
                  RESULT_VARIABLE read OUTPUT_VARIABLE rows)
  if(NOT read EQUAL 0)
    message(FATAL_ERROR "the store in ${folder} cannot be read")
  endif()
  set(${out_var} "${rows}" PARENT_SCOPE)
endfunction()

# A level past the list is refused before the data folder is made, and is not
# wrapped round to a level that exists.
run(--frames 5 --level 99 --data-dir ${WORK}/beyond)
expect_refusal("--level 99" "--level 99 is beyond the game's ")
if(EXISTS ${WORK}/beyond)
  message(FATAL_ERROR "a refused --level made its data folder")
endif()
run(--frames 5 --level 2 --content ${WORK}/content --data-dir ${WORK}/beyond)
expect_refusal("--level 2 of two" "--level 2 is beyond the game's 2 levels (they are numbered from 0)")

# The second level on a fresh folder: the run plays and the store keeps it.
run(--frames 300 --level 1 --content ${WORK}/content --data-dir ${WORK}/fresh --report ${WORK}/fresh.json)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "--level 1 on a fresh folder failed (${result}): ${errors}")
endif()
file(READ ${WORK}/fresh.json report)
string(JSON state GET "${report}" gameState)
string(JSON logged GET "${report}" errors)
if(NOT state STREQUAL "Gameplay" OR NOT logged EQUAL 0)
  message(FATAL_ERROR "--level 1: the game state is '${state}' with ${logged} errors")
endif()
saved_store(${WORK}/fresh before)
if(NOT before MATCHES "(^|\n)CurrentLevelIndex\\|1\n")
  message(FATAL_ERROR "--level 1: the saved store holds no CurrentLevelIndex 1:\n${before}")
endif()

# Asking again, or asking on a folder a plain run made, changes nothing.
run(--frames 5 --level 0 --content ${WORK}/content --data-dir ${WORK}/fresh)
expect_refusal("--level 0 over progress" "already holds saved progress")
saved_store(${WORK}/fresh after)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "a refused --level changed the store:\n${before}\nto\n${after}")
endif()
run(--frames 5 --data-dir ${WORK}/played)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a plain run failed (${result}): ${errors}")
endif()
run(--frames 5 --level 0 --data-dir ${WORK}/played)
expect_refusal("--level 0 after a plain run" "${WORK}/played/prefs.sqlite already holds saved progress")
message(STATUS "--level starts a fresh folder's level and refuses what it must")
