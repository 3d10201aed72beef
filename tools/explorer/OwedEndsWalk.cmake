# A walk whose player holds ended events' ends: fails unless the walk passed and its summary held at least one
# end the services owed, so the owed ends' check meets a real end at every run. It looks for the ends alone: the
# screen checks' findings are reported and pass (the plain walks fail on them).
# cmake -DEXPLORER=... -DSEED=... -DSTEPS=... [-DSIZE=...] [-DLANGUAGE=...] -DOUT=... -P OwedEndsWalk.cmake
foreach(required EXPLORER SEED STEPS OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "OwedEndsWalk.cmake needs -D${required}=...")
  endif()
endforeach()

set(where)
if(DEFINED SIZE)
  list(APPEND where --size ${SIZE})
endif()
if(DEFINED LANGUAGE)
  list(APPEND where --language ${LANGUAGE})
endif()
file(REMOVE_RECURSE "${OUT}")
execute_process(
  COMMAND "${EXPLORER}" --seed ${SEED} --steps ${STEPS} ${where} --screen-findings-pass --out "${OUT}"
  RESULT_VARIABLE walked ERROR_VARIABLE errors)
if(NOT walked EQUAL 0)
  message(FATAL_ERROR "The walk of seed ${SEED} ended with ${walked}:\n${errors}")
endif()
file(READ "${OUT}/summary.json" summary)
string(JSON owed GET "${summary}" owedEnds)
string(JSON paid GET "${summary}" owedEndsPaid)
if(owed LESS 1)
  message(FATAL_ERROR "The walk of seed ${SEED} held no owed end: the check met nothing to hold")
endif()
message(STATUS "Seed ${SEED} held ${owed} owed ends, ${paid} of them paid at their tier")
