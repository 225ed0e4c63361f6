# Helpers for the render tests: a scene drawn under a virtual X server with Mesa's software OpenGL,
# and checks of the picture's colours where each part should be.

# In the sanitizer build, leak checking is off for the renders alone: SDL's D-Bus and Mesa's driver
# keep small allocations until exit, and the driver is unloaded before LeakSanitizer looks, so its
# stacks cannot be matched by a suppression. Memory errors and undefined behaviour are still fatal;
# the start-up and the pieces the front end is made of are leak-checked by the other tests.
set(render_env "LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")

# xvfb-run's own choice of a free display races when many tests start servers at once, so each test
# gets a display number of its own: counted up from a base taken from the build folder, 30 numbers
# for each build, which keeps the builds that run their tests side by side (and other clones) apart.
string(MD5 build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${build_hash}" 0 3 build_hash)
math(EXPR first_display "0x${build_hash} % 300 * 30 + 1000")
math(EXPR display_limit "${first_display} + 30")
set_property(GLOBAL PROPERTY microwave_next_display ${first_display})

# microwave_xvfb(<out-var>): in <out-var>, the xvfb-run command with a display of the test's own.
function(microwave_xvfb out)
  get_property(display GLOBAL PROPERTY microwave_next_display)
  if(display GREATER_EQUAL display_limit)
    message(FATAL_ERROR "more than 30 tests start an X server: widen the display range")
  endif()
  math(EXPR next "${display} + 1")
  set_property(GLOBAL PROPERTY microwave_next_display ${next})
  set(${out} ${XVFB_RUN} -n ${display} -s "-screen 0 1280x1024x24" PARENT_SCOPE)
endfunction()

# microwave_render(<name> SCENE <scene> [FRAMES <n>] [FULL_WINDOW] [PREFS <file>] [REQUIRES <fixture>...]
#                  [ARGS <option>...])
# Test desktop.render_<name> draws the scene for FRAMES frames (60 unless told) into <name>-render.png
# and sets up the fixture <name>_render. The picture is 540x960: a 270x480 window drawn twice its
# size, or with FULL_WINDOW the default window as it is. Each render plays its own save,
# render-<name>-prefs.txt, unless PREFS names one in the build folder that renders share.
function(microwave_render name)
  cmake_parse_arguments(PARSE_ARGV 1 RENDER "FULL_WINDOW" "SCENE;FRAMES;PREFS" "REQUIRES;ARGS")
  if(NOT RENDER_FRAMES)
    set(RENDER_FRAMES 60)
  endif()
  if(NOT RENDER_PREFS)
    set(RENDER_PREFS render-${name}-prefs.txt)
  endif()
  set(window --width 270 --height 480 --upsize 2)
  if(RENDER_FULL_WINDOW)
    set(window)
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
endfunction()

# microwave_render_check(<render> <check> <x0> <y0> <x1> <y1> [<r> <g> <b>])
# Test desktop.render_<render>_<check>_check: the region of render <render>'s picture, in fractions of
# its size from the top left, differs from the picture's top-left pixel (the background), or is
# mostly that colour.
function(microwave_render_check render check)
  add_test(NAME desktop.render_${render}_${check}_check
           COMMAND render-check ${CMAKE_CURRENT_BINARY_DIR}/${render}-render.png 540 960 ${ARGN})
  set_tests_properties(desktop.render_${render}_${check}_check PROPERTIES FIXTURES_REQUIRED ${render}_render)
endfunction()
