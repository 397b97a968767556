# The play bot: its parts (steering, stick mapping, taps, the stuck rule) and
# the program with --bot on the shipped level.
tidehold_tests(tests_bot tests/bot tidehold_bot tidehold_game tidehold_ui tidehold_audio tidehold_input
               tidehold_tween tidehold_physics tidehold_navigation tidehold_animation tidehold_camera
               tidehold_render tidehold_engine)
if(TARGET tests_bot)
  target_include_directories(tests_bot PRIVATE ${CMAKE_SOURCE_DIR}/tests/game)
endif()

# The bot walks level 0 from the hero's start to a point on the ground east
# of it, and the run ends there (exit 0).
add_test(NAME tidehold_bot_walks_to_goal COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
  -DWORK=${CMAKE_BINARY_DIR}/bot-walk "-DARGS=--bot-goal;5,-3" -DEXIT=0
  "-DLINE=the task is done \\(reach" -DXMIN=4 -DXMAX=6 -DZMIN=-4 -DZMAX=-2
  -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-run-check.cmake)
# A goal out at sea cannot be reached on the ground: after a game-time minute
# without progress the bot stops the run with one line naming the quest, the
# hero's place and what it tried, exit 3, and the report is still written.
add_test(NAME tidehold_bot_stuck_exits_3 COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
  -DWORK=${CMAKE_BINARY_DIR}/bot-stuck "-DARGS=--bot-goal;0,-40" -DEXIT=3
  "-DLINE=Bot stuck: no progress for 60 s of game time on quest 0, hero at \\([-0-9., ]+\\), while walking to the quest's point at \\(0.0, [-0-9.]+, -40.0\\)"
  -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-run-check.cmake)

# Each way of playing on the shipped level 0, from a fresh data folder: the
# task ends the run once done (exit 0), and the report or the store shows it.
#   bot_task_check(NAME TASK CHECK...) with CHECK -DHOLDS=... or -DSAVED=...
function(bot_task_check name task)
  add_test(NAME tidehold_bot_${name} COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
    -DWORK=${CMAKE_BINARY_DIR}/bot-${name} "-DARGS=--bot-task;${task}" -DEXIT=0
    "-DLINE=the task is done" ${ARGN} -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-run-check.cmake)
endfunction()
# Logs lie about and trees stand round the start; the hero fells what it must.
bot_task_check(gathers_wood gather:Wood:3 -DHOLDS=Wood=3)
# Stone grows only in the two rocks: the hero walks to one and breaks it.
bot_task_check(gathers_stone gather:Stone:2 -DHOLDS=Stone=2)
# The chest on the west beach opens only while the hero stands in it.
bot_task_check(opens_chest open:-4.5,-0.9 -DSAVED=0_0_FirstIslandChest_IsInteracted=1)
# The east jetty owes four wood and two stone the hero does not hold: it
# gathers them, round the rock beside the lying stone, and pays the price
# exactly (what it picks up on the way besides may stay in its pack).
bot_task_check(pays_jetty pay:4.4,2.6 -DPAID=EastJetty_UnlockableArea:Wood=4,Stone=2
  "-DSAVED=EastJetty_UnlockableArea_ItemRequirementsSave={\"List\":[]}")
# The bridge hex toward the cove: the hero gathers its two wood, walks onto
# the marker at the north rim (beyond the mesh's edge) and pays the board it
# offers.
bot_task_check(unlocks_hex unlock:0,7 "-DSAVED=Hex(0, 4)IsUnlockedSave=1")
# Killed part-way and relaunched on the same data, the bot goes on from what
# is saved: after its 60th committed write the hero holds the wood, after the
# 66th half of it is paid, after the 68th only the stone is owed. Each
# relaunch pays the rest, and the ledger shows the price paid exactly once
# (the relaunch finds the trees and logs whole again, so what the hero holds
# at the end may differ).
foreach(kill IN ITEMS 60 66 68)
  bot_task_check(pays_jetty_after_kill_${kill} pay:4.4,2.6 -DKILL_AFTER=${kill}
    -DPAID=EastJetty_UnlockableArea:Wood=4,Stone=2
    "-DSAVED=EastJetty_UnlockableArea_ItemRequirementsSave={\"List\":[]}")
endforeach()
# Taps reach the play screen's canvas as a finger's would: the gear opens the
# settings and the sound switch there turns the sound off, which is saved.
bot_task_check(taps_settings "tap:Gear Button,Sound Switch" -DSAVED=Sound=0)
# Into the fisher's hut by its door, then to a point outside: inside the room
# there is no way there on the ground, so the hero leaves by the room's exit
# (stepping off it first: the switch put it down there) and walks on.
add_test(NAME tidehold_bot_leaves_the_hut COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
  -DWORK=${CMAKE_BINARY_DIR}/bot-hut "-DARGS=--bot-task;enter:0,0;--bot-task;reach:5,-3" -DEXIT=0
  "-DLINE=the task is done \\(enter the interior" -DXMIN=4 -DXMAX=6 -DZMIN=-4 -DZMAX=-2
  -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-run-check.cmake)
# The whole chain of level 0 from a fresh data folder, as a player plays it:
# waking in the hut, the camp, wood, stone, the workshop, the bridge to the
# cove, its chest, the fisher's talk and the boat, boards it, sails to the
# marker, is caught by the storm and gets up on Tidehold's south shore; there
# it opens the three shore hexes toward the town, walks back to the burnt
# town, watches the raiders sail off, waits for the injured villager to walk
# up, rebuilds the center tower, fights off the raiders left
# in the town, opens the camp isle's bridge, clears the camp there and tears
# down its banner (the captives join the town), sees the villagers housed,
# raises the lumber mill and assigns a villager there, raises the sawmill and
# takes ten planks from it, opens the sword chest by the road and takes its
# two swords, puts on the iron sword the step gives, merges two wooden swords
# by drag, sells stone at the marketplace, buys an upgrade, raises the west
# tower and survives the first wave, which ends the tutorial. Then it opens
# the stone isle, walks into its mine and leads the miner waiting there
# home, raises the shipyard, opens the far
# isle, sails there in the sloop and clears its camp, sails back to the town
# and holds it through three more waves (the waves also come on their timer
# meanwhile, and the invader ship lands its party: the report shows every
# wave won, none lost and no enemy alive). The run ends there, past the
# chain's last quest, in level 1; each price was paid once, and a relaunch
# starts on Tidehold.
# The run report's ledger reads the saved records of the levels left
# behind too, so a run that ends on Tidehold still shows each of level 0's
# prices paid once; the boat stands raised.
set(bot_level_0_paid "Hex(0, 4):Wood=2|Hex(0, 5):Wood=2,Stone=1|0_Building0_Construction0_Phase0:Wood=2|0_Building0_Construction0_Phase1:Stone=1|0_Building1_Construction0_Phase0:Wood=4|0_Building1_Construction0_Phase1:Stone=2")
set(bot_level_0_paid "${bot_level_0_paid}|Hex(100, -7):Wood=2|Hex(100, -6):Wood=2|Hex(100, -5):Wood=2,Stone=1|1_Building1_Construction0_Phase0:Wood=5,Stone=3")
set(bot_level_0_paid "${bot_level_0_paid}|CampIsle_UnlockableArea:Wood=5,Stone=2|1_Building5_Construction0_Phase0:Wood=4|1_Building7_Construction0_Phase0:Wood=6,Stone=2")
set(bot_level_0_paid "${bot_level_0_paid}|1_Building8_Construction0_Phase0:Wood=4")
set(bot_level_0_paid "${bot_level_0_paid}|StoneIsle_UnlockableArea:Wood=12,Stone=2|1_Building0_Construction0_Phase0:Wood=12")
set(bot_level_0_paid "${bot_level_0_paid}|1_Building0_Construction0_Phase1:Stone=6,Wood=6|FarIsle_UnlockableArea:Currency=30")
set(bot_level_0_saved "0_Building1_BuildingLevel=1")
# The chain's last quest, and the waves the uninterrupted run wins on its way there.
set(bot_chain_end_quest 41)
set(bot_chain_waves_won 4)
add_test(NAME tidehold_bot_plays_level_0 COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
  -DWORK=${CMAKE_BINARY_DIR}/bot-level-0 -DEXIT=0 -DCHAIN=ON -DQUEST=${bot_chain_end_quest} -DLEVEL=1 -DRELAUNCH_XMIN=100 -DWAVES_WON=${bot_chain_waves_won}
  "-DPAID=${bot_level_0_paid}" -DSAVED=${bot_level_0_saved}
  "-DLINE=the quest chain has no further quest" -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-run-check.cmake)
# Killed part-way through the chain and relaunched on the same data, the bot
# goes on from the saved quest and ends the same, nothing paid twice.
foreach(kill IN ITEMS 40 90 120)
  add_test(NAME tidehold_bot_plays_level_0_after_kill_${kill} COMMAND ${CMAKE_COMMAND}
    -DPROGRAM=$<TARGET_FILE:tidehold> -DWORK=${CMAKE_BINARY_DIR}/bot-level-0-kill-${kill} -DEXIT=0
    -DCHAIN=ON -DQUEST=${bot_chain_end_quest} -DLEVEL=1 -DKILL_AFTER=${kill} "-DPAID=${bot_level_0_paid}"
    -DSAVED=${bot_level_0_saved}
    "-DLINE=the quest chain has no further quest"
    -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-run-check.cmake)
endforeach()
# The same at every hundredth commit of the chain's run (the whole chain
# through the timed waves makes some 1,600 writes and a run takes some 40 s;
# every one would take far too long, and the stride keeps the sweep near ten
# minutes, as it was at every tenth of the shorter chain that ended with the
# first wave): killed
# right after it and relaunched, the bot ends the chain with each price paid
# once.
add_test(NAME tidehold_bot_chain_kill_sweep COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
  -DWORK=${CMAKE_BINARY_DIR}/bot-chain-kill-sweep -DQUEST=${bot_chain_end_quest} -DLEVEL=1 -DSTRIDE=100 "-DPAID=${bot_level_0_paid}"
  -DSAVED=${bot_level_0_saved} -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-kill-sweep.cmake)
# The bot plays the same way every time: two runs of the chain, and of the
# jetty task with the chain idle, each end on the same frame with the same
# stateHash.
add_test(NAME tidehold_bot_same_hash COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
  -DWORK=${CMAKE_BINARY_DIR}/bot-same-hash -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-same-hash.cmake)
add_test(NAME tidehold_bot_same_hash_task COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
  -DWORK=${CMAKE_BINARY_DIR}/bot-same-hash-task "-DARGS=--quests-off;--bot-task;pay:4.4,2.6"
  -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-same-hash.cmake)
# The same bot in the window (offscreen), where the front end runs the frames.
add_test(NAME tidehold_bot_window_gathers_wood COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
  -DWORK=${CMAKE_BINARY_DIR}/bot-window "-DARGS=--bot-task;gather:Wood:3" -DEXIT=0 -DWINDOW=ON
  "-DLINE=the task is done" -DHOLDS=Wood=3 -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-run-check.cmake)
add_test(NAME tidehold_bot_window_taps_settings COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidehold>
  -DWORK=${CMAKE_BINARY_DIR}/bot-window-taps "-DARGS=--bot-task;tap:Gear Button,Sound Switch" -DEXIT=0
  -DWINDOW=ON "-DLINE=the task is done" -DSAVED=Sound=0 -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-run-check.cmake)
set_tests_properties(tidehold_bot_window_gathers_wood tidehold_bot_window_taps_settings PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;MESA_GL_VERSION_OVERRIDE=3.3;MESA_GLES_VERSION_OVERRIDE=3.0;SDL_AUDIODRIVER=dummy")
# The chain's run killed at twenty frames drawn from a fixed seed across it
# (bot-kill-frames.cmake): each relaunch ends on the same quest and wave as the
# uninterrupted run, the store's integrity check is clean, the relaunch loads
# every item the killed run held and each price is paid once. The reference
# run comes first; the twenty kills run in four entries side by side.
add_test(NAME tidehold_bot_kill_frames_reference COMMAND ${CMAKE_COMMAND}
  -DPROGRAM=$<TARGET_FILE:tidehold> -DWORK=${CMAKE_BINARY_DIR}/bot-kill-frames -DPART=reference
  -DQUEST=${bot_chain_end_quest} -DLEVEL=1 "-DPAID=${bot_level_0_paid}" -DSAVED=${bot_level_0_saved}
  -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-kill-frames.cmake)
set_tests_properties(tidehold_bot_kill_frames_reference PROPERTIES FIXTURES_SETUP bot_kill_frames)
foreach(part RANGE 3)
  add_test(NAME tidehold_bot_kill_frames_${part} COMMAND ${CMAKE_COMMAND}
    -DPROGRAM=$<TARGET_FILE:tidehold> -DWORK=${CMAKE_BINARY_DIR}/bot-kill-frames -DPART=${part}
    -DQUEST=${bot_chain_end_quest} -DLEVEL=1 "-DPAID=${bot_level_0_paid}" -DSAVED=${bot_level_0_saved}
    -P ${CMAKE_SOURCE_DIR}/tests/bot/bot-kill-frames.cmake)
  set_tests_properties(tidehold_bot_kill_frames_${part} PROPERTIES FIXTURES_REQUIRED bot_kill_frames
    TIMEOUT 600)
endforeach()
# A window run the bot ends before its last frame still saves the screenshot
# it was asked for.
add_test(NAME tidehold_bot_window_screenshot_at_an_early_end
  COMMAND sh -c "rm -rf \"$2\" \"$1\" && \"$0\" --frames 3000 --data-dir \"$2\" --bot-task \"tap:Gear Button\" --screenshot \"$1\" && test -s \"$1\""
          $<TARGET_FILE:tidehold> ${CMAKE_BINARY_DIR}/bot-window-early-shot.png ${CMAKE_BINARY_DIR}/bot-window-early-shot)
set_tests_properties(tidehold_bot_window_screenshot_at_an_early_end PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;MESA_GL_VERSION_OVERRIDE=3.3;MESA_GLES_VERSION_OVERRIDE=3.0;SDL_AUDIODRIVER=dummy")
