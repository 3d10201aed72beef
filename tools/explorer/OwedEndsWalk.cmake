# A walk whose player holds ended events' ends: fails unless the walk passed and its summary held at least one
# end the services owed, so the owed ends' check meets a real end at every run. It looks for the ends alone: the
# screen checks' findings are reported and pass (the plain walks fail on them).
# With AWAY, the player leaves the game open that many seconds after the last step, before the last visit home:
# an end that falls then is due only at that visit, so the walk fails if one of its steps moved the clock itself.
# cmake -DEXPLORER=... -DSEED=... -DSTEPS=... [-DSIZE=...] [-DLANGUAGE=...] [-DAWAY=...] -DOUT=... -P OwedEndsWalk.cmake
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
if(DEFINED AWAY)
  list(APPEND where --away-before-the-last-visit ${AWAY})
endif()
file(REMOVE_RECURSE "${OUT}")
execute_process(
  COMMAND "${EXPLORER}" --seed ${SEED} --steps ${STEPS} ${where} --screen-findings-pass --out "${OUT}"
  RESULT_VARIABLE walked ERROR_VARIABLE errors)
if(NOT walked EQUAL 0)
  message(FATAL_ERROR "The walk of seed ${SEED} ended with ${walked}:\n${errors}")
endif()
if(DEFINED AWAY)
  file(STRINGS "${OUT}/walk.jsonl" jumps REGEX "\"action\":\"clock\"")
  if(jumps)
    message(FATAL_ERROR "A step of seed ${SEED} moved the clock, so an end may fall due before the last visit home: "
                        "walk fewer steps or another seed\n${jumps}")
  endif()
endif()
file(READ "${OUT}/summary.json" summary)
string(JSON owed GET "${summary}" owedEnds)
string(JSON paid GET "${summary}" owedEndsPaid)
if(owed LESS 1)
  message(FATAL_ERROR "The walk of seed ${SEED} held no owed end: the check met nothing to hold")
endif()
message(STATUS "Seed ${SEED} held ${owed} owed ends, ${paid} of them paid at their tier")
