# Compares `EXE --help` with the fenced block under "<!-- help: NAME -->" in PAGE, so the
# command-line page cannot drift from the option parser. With -DUPDATE=ON it rewrites the block.
# cmake -DEXE=<executable> -DNAME=<name> -DPAGE=<page> [-DWORK=<folder>] [-DUPDATE=ON] -P HelpMatchesPage.cmake
foreach(var EXE NAME PAGE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "HelpMatchesPage: -D${var}=... is missing")
  endif()
endforeach()

execute_process(COMMAND "${EXE}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --help exited with ${status}")
endif()
string(REGEX REPLACE "[ \n]+$" "" help "${help}")

file(READ "${PAGE}" page)
set(marker "<!-- help: ${NAME} -->")
set(fence_open "```text\n")
set(fence_close "\n```")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE}: no \"${marker}\" line; put it above a ```text block holding `${NAME} --help`")
endif()
string(SUBSTRING "${page}" ${at} -1 rest)
string(FIND "${rest}" "${fence_open}" open)
if(open EQUAL -1)
  message(FATAL_ERROR "${PAGE}: no ```text block after \"${marker}\"")
endif()
math(EXPR start "${at} + ${open} + 8")
string(SUBSTRING "${page}" ${start} -1 body)
# The closing fence starts a line; an empty block has it right after the opening one.
string(FIND "\n${body}" "${fence_close}" close)
if(close EQUAL -1)
  message(FATAL_ERROR "${PAGE}: the ```text block after \"${marker}\" is not closed")
endif()
set(length 0)
if(close GREATER 0)
  math(EXPR length "${close} - 1")
endif()
string(SUBSTRING "${body}" 0 ${length} documented)

if(documented STREQUAL help)
  return()
endif()

if(UPDATE)
  string(SUBSTRING "${page}" 0 ${start} before)
  math(EXPR after_start "${close} + 4")
  string(SUBSTRING "\n${body}" ${after_start} -1 after)
  file(WRITE "${PAGE}" "${before}${help}\n```${after}")
  message(STATUS "${PAGE}: the block of ${NAME} --help is rewritten")
  return()
endif()

if(NOT DEFINED WORK)
  set(WORK "${CMAKE_CURRENT_BINARY_DIR}")
endif()
file(WRITE "${WORK}/${NAME}-help.page.txt" "${documented}\n")
file(WRITE "${WORK}/${NAME}-help.actual.txt" "${help}\n")
execute_process(COMMAND diff -u --label "${PAGE}" --label "${NAME} --help"
                        "${WORK}/${NAME}-help.page.txt" "${WORK}/${NAME}-help.actual.txt")
get_filename_component(script "${CMAKE_CURRENT_LIST_FILE}" ABSOLUTE)
message(FATAL_ERROR
  "${PAGE} no longer shows what `${NAME} --help` prints (diff above). Once the options read as "
  "they should, update the page with:\n"
  "  cmake -DEXE=${EXE} -DNAME=${NAME} -DPAGE=${PAGE} -DUPDATE=ON -P ${script}\n"
  "and look over the prose around the block too.")
