# Kills a walk at one suspension of its flows and boots a new process on its
# folders, as a phone's kill and the next start do; fails unless the kill
# came (exit 3) and the walk after it ran clean.
# cmake -DEXPLORER=... -DSEED=... -DAT=... -DSTEPS=... -DOUT=... -P KilledWalk.cmake
foreach(required EXPLORER SEED AT STEPS OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "KilledWalk.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
execute_process(
  COMMAND "${EXPLORER}" --seed ${SEED} --steps ${STEPS} --interrupt kill:${AT}
    --steps-after-interruption ${STEPS} --out "${OUT}/killed"
  RESULT_VARIABLE killed)
if(NOT killed EQUAL 3)
  message(FATAL_ERROR "The walk of seed ${SEED} was to be killed at suspension ${AT} but ended with ${killed}")
endif()
execute_process(
  COMMAND "${EXPLORER}" --seed ${SEED} --steps ${STEPS} --after-kill "${OUT}/killed"
    --steps-after-interruption ${STEPS} --out "${OUT}/after"
  RESULT_VARIABLE after ERROR_VARIABLE errors)
if(NOT after EQUAL 0)
  message(FATAL_ERROR "The walk after the kill of seed ${SEED} at suspension ${AT} ended with ${after}:\n${errors}")
endif()
message(STATUS "Seed ${SEED} killed at suspension ${AT} boots and walks on clean")
