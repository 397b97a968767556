# The run timeline and its plot: tools/plot-run.py on a committed sample of
# the bot's run (tests/tools/plot_run_test.py), the program's timeline of a
# short run drawn by it, headless and in the offscreen window, and a timeline
# the program cannot write refused at start.
if(Python3_Interpreter_FOUND)
  add_test(NAME tidehold_plot_run COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_SOURCE_DIR}/tests/tools/plot_run_test.py ${CMAKE_BINARY_DIR}/plot-run)
  foreach(mode headless window)
    set(window OFF)
    if(mode STREQUAL "window")
      set(window ON)
    endif()
    add_test(NAME tidehold_timeline_${mode} COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
      -DPYTHON=${Python3_EXECUTABLE} -DPLOT=${CMAKE_SOURCE_DIR}/tools/plot-run.py
      -DWORK=${CMAKE_BINARY_DIR}/timeline-${mode} -DFRAMES=300 -DSECONDS=5 -DWINDOW=${window}
      -P ${CMAKE_SOURCE_DIR}/tests/tools/timeline-check.cmake)
  endforeach()
  set_tests_properties(tidehold_timeline_window PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;MESA_GL_VERSION_OVERRIDE=3.3;MESA_GLES_VERSION_OVERRIDE=3.0;SDL_AUDIODRIVER=dummy")
endif()
tidehold_cli_check(timeline_unwritable 2 ON
  "--timeline <work>/no-folder/timeline.jsonl cannot be written (No such file or directory)"
  --headless --frames 5 --data-dir <work>/data --timeline <work>/no-folder/timeline.jsonl)
# A full disk shows on the first line: the run fails rather than end as a success.
tidehold_cli_check(timeline_full_disk nonzero OFF
  "The timeline couldn't be written to /dev/full (No space left on device)"
  --headless --frames 90 --data-dir <work>/data --timeline /dev/full)
