# Helpers for the render tests: a scene drawn under a virtual X server with Mesa's software OpenGL,
# checks of the picture's colours where each part should be, the rule that every shipped scene has
# a checked render, and the contact sheet of all renders.

# In the sanitizer build, leak checking is off for the renders alone: SDL's D-Bus and Mesa's driver
# keep small allocations until exit, and the driver is unloaded before LeakSanitizer looks, so its
# stacks cannot be matched by a suppression. Memory errors and undefined behaviour are still fatal;
# the start-up and the pieces the front end is made of are leak-checked by the other tests.
set(render_env "LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")

# xvfb-run's own choice of a free display races when many tests start servers at once, so each test
# gets a display number of its own: counted up from a base taken from the build folder, 64 numbers
# for each build, which keeps the builds that run their tests side by side (and other clones) apart.
# The bases stay below the highest display number an X server takes.
set(displays_per_build 64)
string(MD5 build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${build_hash}" 0 3 build_hash)
math(EXPR first_display "0x${build_hash} % 800 * ${displays_per_build} + 1000")
math(EXPR display_limit "${first_display} + ${displays_per_build}")
set_property(GLOBAL PROPERTY microwave_next_display ${first_display})

# microwave_xvfb(<out-var>): in <out-var>, the xvfb-run command with a display of the test's own.
function(microwave_xvfb out)
  get_property(display GLOBAL PROPERTY microwave_next_display)
  if(display GREATER_EQUAL display_limit)
    message(FATAL_ERROR "more than ${displays_per_build} tests start an X server: widen the display range")
  endif()
  math(EXPR next "${display} + 1")
  set_property(GLOBAL PROPERTY microwave_next_display ${next})
  set(${out} ${XVFB_RUN} -n ${display} -s "-screen 0 1280x1024x24" PARENT_SCOPE)
endfunction()

# microwave_render(<name> SCENE <scene> [FRAMES <n>] [FULL_WINDOW | SIZE <width> <height>] [PREFS <file>]
#                  [FRESH] [SHOWS <scene>] [REQUIRES <fixture>...] [ARGS <option>...])
# Test desktop.render_<name> draws the scene for FRAMES frames (60 unless told) into <name>-render.png
# and sets up the fixture <name>_render. The picture is 540x960: a 270x480 window drawn twice its
# size, or with FULL_WINDOW the default window as it is; with SIZE, a window of that size as it is. Each render plays its own save,
# render-<name>-prefs.txt, unless PREFS names one in the build folder that renders share; with FRESH
# that save is wiped first, so that every run plays a new player's game. With SHOWS, the picture must
# be of that scene, one the first has moved on to.
function(microwave_render name)
  cmake_parse_arguments(PARSE_ARGV 1 RENDER "FULL_WINDOW;FRESH" "SCENE;FRAMES;PREFS;SHOWS" "SIZE;REQUIRES;ARGS")
  if(NOT RENDER_FRAMES)
    set(RENDER_FRAMES 60)
  endif()
  if(NOT RENDER_PREFS)
    set(RENDER_PREFS render-${name}-prefs.txt)
  endif()
  set(window --width 270 --height 480 --upsize 2)
  set(picture 540 960)
  if(RENDER_FULL_WINDOW)
    set(window)
  elseif(RENDER_SIZE)
    list(GET RENDER_SIZE 0 width)
    list(GET RENDER_SIZE 1 height)
    set(window --width ${width} --height ${height})
    set(picture ${width} ${height})
  endif()
  if(RENDER_FRESH)
    add_test(NAME desktop.render_${name}_fresh_save
             COMMAND sh -c [=[rm -f "$0" "$0.spare" "$0.ad-consent"]=] ${CMAKE_CURRENT_BINARY_DIR}/${RENDER_PREFS})
    set_tests_properties(desktop.render_${name}_fresh_save PROPERTIES FIXTURES_SETUP ${name}_fresh_save)
    list(APPEND RENDER_REQUIRES ${name}_fresh_save)
  endif()
  microwave_xvfb(xvfb)
  add_test(NAME desktop.render_${name}
           COMMAND ${xvfb}
                   $<TARGET_FILE:microwave-desktop> --scene ${RENDER_SCENE} --frames ${RENDER_FRAMES} --seed 1
                   --screenshot ${CMAKE_CURRENT_BINARY_DIR}/${name}-render.png ${window}
                   --prefs ${CMAKE_CURRENT_BINARY_DIR}/${RENDER_PREFS} ${RENDER_ARGS})
  set_tests_properties(desktop.render_${name} PROPERTIES FIXTURES_SETUP ${name}_render ENVIRONMENT "${render_env}")
  if(RENDER_REQUIRES)
    set_tests_properties(desktop.render_${name} PROPERTIES FIXTURES_REQUIRED "${RENDER_REQUIRES}")
  endif()
  if(RENDER_SHOWS)
    set_tests_properties(desktop.render_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "after [0-9]+ frames of scene \"${RENDER_SHOWS}\"")
  endif()
  set_property(GLOBAL APPEND PROPERTY microwave_renders ${name})
  set_property(GLOBAL PROPERTY microwave_render_scene_${name} ${RENDER_SCENE})
  set_property(GLOBAL PROPERTY microwave_render_picture_${name} ${picture})
endfunction()

# microwave_played_save(<name> RUNS <n>): test desktop.<name>_save wipes render-<name>-prefs.txt and lets
# the bot play <n> oven runs on it, as the fixture <name>_save, for a render that needs a played save.
function(microwave_played_save name)
  cmake_parse_arguments(PARSE_ARGV 1 SAVE "" "RUNS" "")
  add_test(NAME desktop.${name}_save
           COMMAND sh -c [=[rm -f "$1" "$1.spare" "$1.ad-consent" && "$0" --self-play "$2" --seed 1 --prefs "$1"]=]
                   $<TARGET_FILE:microwave-headless> ${CMAKE_CURRENT_BINARY_DIR}/render-${name}-prefs.txt ${SAVE_RUNS})
  set_tests_properties(desktop.${name}_save PROPERTIES FIXTURES_SETUP ${name}_save)
endfunction()

# microwave_render_check(<render> <check> <x0> <y0> <x1> <y1> [<r> <g> <b> [text]])
# Test desktop.render_<render>_<check>_check: render <render>'s picture is not blank, and its region,
# in fractions of its size from the top left, differs from the picture's top-left pixel (the
# background), or is mostly that colour, or with "text" mostly that colour with words written on it.
function(microwave_render_check render check)
  get_property(picture GLOBAL PROPERTY microwave_render_picture_${render})
  add_test(NAME desktop.render_${render}_${check}_check
           COMMAND render-check ${CMAKE_CURRENT_BINARY_DIR}/${render}-render.png ${picture} ${ARGN})
  set_tests_properties(desktop.render_${render}_${check}_check PROPERTIES FIXTURES_REQUIRED ${render}_render)
  set_property(GLOBAL PROPERTY microwave_render_checked_${render} TRUE)
endfunction()

# microwave_render_compare(<check> <render> <x0> <y0> <x1> <y1> darker|same <other> <x0> <y0> <x1> <y1> <levels>)
# Test desktop.render_compare_<check>: the mean colour of the first render's region is darker than
# the other render's region by at least <levels>, or with "same" no channel differs by more; the
# regions in fractions of the pictures' sizes from the top left. The two renders may be one.
function(microwave_render_compare check render x0 y0 x1 y1 how other ox0 oy0 ox1 oy1 levels)
  add_test(NAME desktop.render_compare_${check}
           COMMAND render-compare ${CMAKE_CURRENT_BINARY_DIR}/${render}-render.png ${x0} ${y0} ${x1} ${y1} ${how}
                   ${CMAKE_CURRENT_BINARY_DIR}/${other}-render.png ${ox0} ${oy0} ${ox1} ${oy1} ${levels})
  set_tests_properties(desktop.render_compare_${check} PROPERTIES FIXTURES_REQUIRED "${render}_render;${other}_render")
  set_property(GLOBAL PROPERTY microwave_render_checked_${render} TRUE)
  set_property(GLOBAL PROPERTY microwave_render_checked_${other} TRUE)
endfunction()

# microwave_require_every_scene_checked(): stops the configuration, naming each one, where a shipped
# scene has no render with a check, or a render has no check. A new scene file is seen at the next
# build.
function(microwave_require_every_scene_checked)
  get_property(renders GLOBAL PROPERTY microwave_renders)
  set(checked_scenes)
  foreach(render IN LISTS renders)
    get_property(checked GLOBAL PROPERTY microwave_render_checked_${render})
    if(NOT checked)
      message(SEND_ERROR "render \"${render}\" has no check: add a microwave_render_check of what it must show")
    endif()
    get_property(scene GLOBAL PROPERTY microwave_render_scene_${render})
    list(APPEND checked_scenes ${scene})
  endforeach()
  file(GLOB scene_files CONFIGURE_DEPENDS ${MICROWAVE_CONTENT_DIR}/scenes/*.json)
  foreach(file IN LISTS scene_files)
    get_filename_component(scene ${file} NAME_WLE)
    if(NOT scene IN_LIST checked_scenes)
      message(SEND_ERROR "scene \"${scene}\" (${file}) has no render: add a microwave_render of it with a "
                         "microwave_render_check of what it must show to ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# microwave_contact_sheet(<file>): test desktop.contact_sheet tiles every render's picture, scaled
# down and labelled with the render's name, into <file> in the build folder, once all are drawn.
function(microwave_contact_sheet file)
  get_property(renders GLOBAL PROPERTY microwave_renders)
  set(pictures)
  set(fixtures)
  foreach(render IN LISTS renders)
    list(APPEND pictures ${render}=${CMAKE_CURRENT_BINARY_DIR}/${render}-render.png)
    list(APPEND fixtures ${render}_render)
  endforeach()
  add_test(NAME desktop.contact_sheet
           COMMAND contact-sheet ${MICROWAVE_CONTENT_DIR} ${CMAKE_CURRENT_BINARY_DIR}/${file} ${pictures})
  set_tests_properties(desktop.contact_sheet PROPERTIES FIXTURES_REQUIRED "${fixtures}")
endfunction()
