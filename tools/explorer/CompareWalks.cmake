# Walks one seed twice and fails unless both logged the same steps and the
# same summary: a seed repeats its walk, whatever the wall time of its frames.
# cmake -DEXPLORER=... -DSEED=... -DSTEPS=... -DFAULTS=... -DOUT=... -P CompareWalks.cmake
# -DSECOND_SEED=... walks another seed the second time, to show that a change is caught.
foreach(required EXPLORER SEED STEPS FAULTS OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "CompareWalks.cmake needs -D${required}=...")
  endif()
endforeach()

if(NOT DEFINED SECOND_SEED)
  set(SECOND_SEED ${SEED})
endif()
set(first_seed ${SEED})
set(second_seed ${SECOND_SEED})

file(REMOVE_RECURSE "${OUT}")
foreach(run first second)
  # A walk that finds a fault exits 1; the walks of the CI seeds fail for that, this only compares.
  execute_process(
    COMMAND "${EXPLORER}" --seed ${${run}_seed} --steps ${STEPS} --faults ${FAULTS} --out "${OUT}/${run}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 AND NOT status EQUAL 1)
    message(FATAL_ERROR "The ${run} walk of seed ${${run}_seed} ended with ${status}")
  endif()
endforeach()

foreach(report walk.jsonl summary.json)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/first/${report}" "${OUT}/second/${report}"
                  RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff "${OUT}/first/${report}" "${OUT}/second/${report}" OUTPUT_VARIABLE difference)
    string(SUBSTRING "${difference}" 0 4000 difference)
    message(FATAL_ERROR "Two walks of seed ${SEED} differ in ${report}:\n${difference}")
  endif()
endforeach()
message(STATUS "Two walks of seed ${SEED}, ${STEPS} steps, faults ${FAULTS}: the same steps and summary")
