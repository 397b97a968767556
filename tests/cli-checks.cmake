# Program checks of the command line: flags and files the program cannot use
# are refused with exit code 2 (a flag) or 1 (a file), and one line that names
# them; a report that cannot be written fails the run. Nothing is ever written
# into the working folder.
#
# Included from tests/CMakeLists.txt, it adds one test per case; each test
# runs this same file as a script:
#   cmake -DPROGRAM=... -DWORK=... -DEXIT=2|1|nonzero -DEXPECT=text -DARGS=a|b|c
#         [-DONE_LINE=ON] -P cli-checks.cmake
# ARGS are split by "|"; <empty> stands for an empty argument, <work> for
# WORK, <fifo> for a named pipe made in WORK, and <bad-script> for a script
# made in WORK whose second line and the thousand after it are no events.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  function(tidehold_cli_check name exit one_line expect)
    string(JOIN "|" args ${ARGN})
    add_test(NAME tidehold_cli_${name}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold> -DWORK=${CMAKE_BINARY_DIR}/cli-${name}
              -DEXIT=${exit} -DONE_LINE=${one_line} "-DEXPECT=${expect}" "-DARGS=${args}"
              -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
    set_tests_properties(tidehold_cli_${name} PROPERTIES TIMEOUT 120)
  endfunction()

  # Numbers that are no numbers, or too large for a run, are refused.
  tidehold_cli_check(minutes_nan 2 ON "--minutes needs a positive number of minutes, got 'nan'"
    --headless --minutes nan --data-dir <work>/data)
  tidehold_cli_check(minutes_inf 2 ON "--minutes needs a positive number of minutes, got 'inf'"
    --headless --minutes inf --data-dir <work>/data)
  tidehold_cli_check(minutes_too_many_frames 2 ON "would run more than 2147483647 frames"
    --headless --minutes 1e9 --fixed-dt 0.001 --data-dir <work>/data)
  tidehold_cli_check(fixed_dt_nan 2 ON "--fixed-dt needs seconds in (0, 1], got 'nan'"
    --headless --fixed-dt nan --data-dir <work>/data)
  tidehold_cli_check(seed_negative 2 ON "--seed needs a whole number from 0"
    --headless --seed -1 --data-dir <work>/data)
  # An empty data folder would mean the working folder.
  tidehold_cli_check(data_dir_empty 2 ON "--data-dir needs a folder, got an empty text"
    --headless --frames 5 --data-dir <empty>)
  tidehold_cli_check(report_empty 2 ON "--report needs a file name, got an empty text"
    --headless --frames 5 --data-dir <work>/data --report <empty>)
  # A full disk shows only when the report is flushed: the run still fails.
  tidehold_cli_check(report_full_disk nonzero OFF
    "The run report couldn't be written to /dev/full (No space left on device)"
    --headless --frames 5 --data-dir <work>/data --report /dev/full)
  # Recorded input must be a regular file; a pipe would block the start for good.
  tidehold_cli_check(input_pipe 1 ON "Recorded input '<work>/pipe' is a pipe, not a file"
    --headless --frames 5 --data-dir <work>/data --input <fifo>)
  tidehold_cli_check(input_folder 1 ON "Recorded input '<work>' is a folder, not a file"
    --headless --frames 5 --data-dir <work>/data --input <work>)
  # Reading stops at the first bad line: one line of log, not a thousand.
  tidehold_cli_check(input_first_bad_line 1 ON
    "bad-lines.txt:2: unknown event 'jump' (expected stick, key or tap)"
    --headless --frames 5 --data-dir <work>/data --input <bad-script>)
  return()
endif()

cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/cwd)
string(REPLACE "<work>" "${WORK}" EXPECT "${EXPECT}")

# The command line for sh, each argument quoted, so an empty one survives.
set(command "exec \"$0\"")
string(REPLACE "|" ";" args "${ARGS}")
foreach(arg IN LISTS args)
  if(arg STREQUAL "<empty>")
    set(arg "")
  elseif(arg STREQUAL "<fifo>")
    set(arg ${WORK}/pipe)
    execute_process(COMMAND mkfifo ${arg} RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
      message(FATAL_ERROR "cannot make the pipe ${arg}")
    endif()
  elseif(arg STREQUAL "<bad-script>")
    set(arg ${WORK}/bad-lines.txt)
    string(REPEAT "1 fly\n" 1000 more)
    file(WRITE ${arg} "0 stick 0 1\n0.5 jump\n${more}")
  endif()
  string(REPLACE "<work>" "${WORK}" arg "${arg}")
  string(APPEND command " '${arg}'")
endforeach()

execute_process(COMMAND sh -c "${command}" ${PROGRAM} WORKING_DIRECTORY ${WORK}/cwd
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 60)
set(shown "tidehold ${command}: exit ${result}, said:\n${errors}")
if(NOT result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the program did not finish: ${shown}")
elseif(EXIT STREQUAL "nonzero" AND result EQUAL 0)
  message(FATAL_ERROR "the run reported success: ${shown}")
elseif(NOT EXIT STREQUAL "nonzero" AND NOT result EQUAL EXIT)
  message(FATAL_ERROR "expected exit ${EXIT}: ${shown}")
endif()

string(STRIP "${errors}" errors)
string(REPLACE ";" "," errors "${errors}")
string(REPLACE "\n" ";" lines "${errors}")
set(matching 0)
foreach(line IN LISTS lines)
  string(FIND "${line}" "${EXPECT}" at)
  if(at GREATER -1)
    math(EXPR matching "${matching} + 1")
  endif()
endforeach()
list(LENGTH lines count)
if(NOT matching EQUAL 1)
  message(FATAL_ERROR "expected one line saying \"${EXPECT}\": ${shown}")
endif()
if(ONE_LINE AND NOT count EQUAL 1)
  message(FATAL_ERROR "expected a single line: ${shown}")
endif()

file(GLOB left RELATIVE ${WORK}/cwd ${WORK}/cwd/* ${WORK}/cwd/.*)
if(left)
  message(FATAL_ERROR "the program wrote into the working folder: ${left}")
endif()
message(STATUS "exit ${result}: ${errors}")
