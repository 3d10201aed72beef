# Runs one command with a folder of its own, made fresh for this run: each argument "{out}" (whole or within)
# names it. Two runs of one CTest entry side by side (two ctest processes on one build) so never share a folder,
# where a fixed one would have one run's walk write over the other's report. The entry passes when the command
# exits 0, or with EXPECT when its output matches that expression (a run that must fail on a planted fault). The
# folder goes once the entry passed; a failed entry leaves it for its report and names it.
# cmake -DOUT=<the folder's prefix> [-DEXPECT=<regex>] -P InFreshFolder.cmake -- <command> <arguments>...
# (past "--" cmake runs none of the command's own -D and -P: a cmake script run as the command is run once)
if(NOT DEFINED OUT)
  message(FATAL_ERROR "InFreshFolder.cmake needs -DOUT=...")
endif()
get_filename_component(parent "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${parent}")
execute_process(COMMAND mktemp -d "${OUT}.XXXXXX" RESULT_VARIABLE made OUTPUT_VARIABLE folder ERROR_VARIABLE why
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "Could not make a folder for the run under ${parent}: ${why}")
endif()

# The command is what follows "--" on cmake's command line.
set(command)
set(past_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(at RANGE ${last})
  set(argument "${CMAKE_ARGV${at}}")
  if(past_separator)
    string(REPLACE "{out}" "${folder}" argument "${argument}")
    list(APPEND command "${argument}")
  elseif(argument STREQUAL "--")
    set(past_separator TRUE)
  endif()
endforeach()
if(NOT command)
  file(REMOVE_RECURSE "${folder}")
  message(FATAL_ERROR "InFreshFolder.cmake needs a command after \"--\"")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(DEFINED EXPECT)
  if(NOT "${output}${errors}" MATCHES "${EXPECT}")
    message(FATAL_ERROR "The run (exit ${code}) did not say \"${EXPECT}\"; its folder stays: ${folder}")
  endif()
elseif(NOT code EQUAL 0)
  message(FATAL_ERROR "The run ended with ${code}; its folder stays: ${folder}")
endif()
file(REMOVE_RECURSE "${folder}")
