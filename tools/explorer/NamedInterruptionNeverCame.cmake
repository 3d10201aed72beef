# Runs a sweep of one plain walk and one named walk whose interruption lies
# past the walk's last wait; fails unless the sweep failed on that alone: the
# named walk told as never come, the plain walk clean, exit 1.
# cmake -DSWEEP=... -DEXPLORER=... -DSEED=... -DSTEPS=... -DAT=... -DOUT=... -P NamedInterruptionNeverCame.cmake
foreach(required SWEEP EXPLORER SEED STEPS AT OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "NamedInterruptionNeverCame.cmake needs -D${required}=...")
  endif()
endforeach()

# No points of the plain walk's: the named walk is the sweep's only interrupted one.
set(ENV{SWEEP_ALSO} "${SEED}:back:${AT}")
set(ENV{SWEEP_JOBS} 2)
set(ENV{SWEEP_KINDS} back)
execute_process(
  COMMAND "${SWEEP}" "${EXPLORER}" "${OUT}" ${STEPS} 0 1 ${SEED}
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(expected
  "sweep: plain walks: crashes 0, panics 0, losses 0, doubles 0, left muted 0, other findings 0"
  "sweep: interrupted walks: crashes 0, panics 0, losses 0, doubles 0, left muted 0, other findings 0"
  "sweep: named interruptions that never came 1"
  "sweep: ${SEED} back ${AT} never came")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The sweep's figures lack \"${line}\":\n${output}${errors}")
  endif()
endforeach()
if(NOT code EQUAL 1)
  message(FATAL_ERROR "A sweep whose named interruption never came ended with ${code}, not 1:\n${output}${errors}")
endif()
message(STATUS "A named interruption past the walk's last wait fails the sweep as never come")
