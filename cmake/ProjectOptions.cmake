# Shared compile settings: every target of the project links microwave_options.
add_library(microwave_options INTERFACE)

target_compile_options(microwave_options INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)

# GCC 12's optimiser reports overlaps inside libstdc++'s own string code that cannot happen.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(microwave_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()

if(MICROWAVE_WERROR)
  target_compile_options(microwave_options INTERFACE -Werror)
endif()

# float-cast-overflow is not part of "undefined": a float converted to an int it does not fit.
set(MICROWAVE_SANITIZERS address,undefined,float-cast-overflow)

if(MICROWAVE_SANITIZE)
  target_compile_options(microwave_options INTERFACE
    -fsanitize=${MICROWAVE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(microwave_options INTERFACE -fsanitize=${MICROWAVE_SANITIZERS})
endif()

# The fuzz build (clang): every library carries libFuzzer's coverage; fuzz/ links the fuzzer itself.
if(MICROWAVE_FUZZ)
  target_compile_options(microwave_options INTERFACE
    -fsanitize=fuzzer-no-link,${MICROWAVE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(microwave_options INTERFACE -fsanitize=${MICROWAVE_SANITIZERS})
endif()

# add_microwave_library(<name> SOURCES ... [DEPS ...]): one library per module, headers
# included by their path from the repository root (e.g. "platform/engine/World.h").
function(add_microwave_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE microwave_options)
endfunction()

# The browser build: C++ exceptions as WebAssembly's own (the code throws and catches them), and a
# heap that grows as the game needs it; SDL is our own SDL2 build, not emscripten's SDL 1 emulation.
if(EMSCRIPTEN)
  target_compile_options(microwave_options INTERFACE -fwasm-exceptions -sUSE_SDL=0)
  target_link_options(microwave_options INTERFACE -fwasm-exceptions -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1)
endif()

# microwave_command_line_program(<target>): in the browser build, <target> is a program node runs from
# a terminal or a test, not a page: it works on the real file system, sees the environment it was
# started with, and its exit status and last output reach the caller. Nothing changes natively.
function(microwave_command_line_program target)
  if(EMSCRIPTEN)
    set(pre_js ${PROJECT_SOURCE_DIR}/cmake/node-environment.js)
    target_link_options(${target} PRIVATE
      -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 "SHELL:--pre-js ${pre_js}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre_js})
  endif()
endfunction()
