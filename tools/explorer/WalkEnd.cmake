# A short walk on a French device whose clock moves on a day at every step, and what its report must hold:
# the culture the game reported at boot, the days its clock crossed, and a last visit home that met the
# dialogs a day's turn shows at a lobby visit and read each of them at rest before it closed them.
# cmake -DEXPLORER=... -DSEED=... -DSTEPS=... -DOUT=... -P WalkEnd.cmake
foreach(required EXPLORER SEED STEPS OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "WalkEnd.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
execute_process(
  COMMAND "${EXPLORER}" --seed ${SEED} --steps ${STEPS} --steps-a-day 1 --culture fr-FR --out "${OUT}"
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The walk of seed ${SEED} ended with ${status}:\n${errors}")
endif()
file(READ "${OUT}/summary.json" summary)

string(JSON culture GET "${summary}" culture)
if(NOT culture STREQUAL "fr-FR")
  message(FATAL_ERROR "The summary names the culture \"${culture}\", not fr-FR, the one the game reported at boot")
endif()

# A day at least every step: by the last step's jump, a day for each step before it.
string(JSON moved GET "${summary}" clockMovedSeconds)
math(EXPR least "(${STEPS} - 1) * 86400")
if(moved LESS least)
  message(FATAL_ERROR "The clock moved ${moved} s over ${STEPS} steps, short of a day a step (${least} s)")
endif()

file(STRINGS "${OUT}/walk.jsonl" visits REGEX "\"lastVisitHome\"")
list(LENGTH visits count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "The walk made ${count} last visits home, not one")
endif()
string(JSON met GET "${visits}" lastVisitHome)
string(JSON dialogs LENGTH "${met}")
if(dialogs EQUAL 0)
  message(FATAL_ERROR "The last visit home, a day on, met no dialog")
endif()
math(EXPR last "${dialogs} - 1")
set(shown_by_the_visit 0)
foreach(at RANGE ${last})
  string(JSON dialog GET "${met}" ${at})
  string(JSON reached ERROR_VARIABLE never GET "${summary}" reached "${dialog}")
  if(NOT never AND reached EQUAL STEPS)
    math(EXPR shown_by_the_visit "${shown_by_the_visit} + 1")
  endif()
  string(JSON checks ERROR_VARIABLE unchecked GET "${summary}" checked "${dialog}")
  if(unchecked)
    message(FATAL_ERROR "The last visit home closed ${dialog} without reading it at rest")
  endif()
endforeach()
if(shown_by_the_visit EQUAL 0)
  message(FATAL_ERROR "The last visit home met ${met}, each shown before it: the visit showed nothing of the day")
endif()
message(STATUS "Seed ${SEED}: the culture ${culture}, ${moved} s of clock, a last visit home that read ${met}")
