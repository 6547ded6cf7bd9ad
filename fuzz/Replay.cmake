# cmake -DFUZZER=exe "-DINPUTS=dir;dir" -P Replay.cmake
# Runs a libFuzzer binary once over every file in the folders. Given files only, libFuzzer runs
# each whole and exits (given a folder it would fuzz); with no files there is nothing to run.
set(files)
foreach(dir ${INPUTS})
  file(GLOB_RECURSE found LIST_DIRECTORIES false ${dir}/*)
  list(APPEND files ${found})
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message("replayed 0 inputs")
  return()
endif()
execute_process(COMMAND ${FUZZER} ${files} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${status}) on one of its ${count} inputs")
endif()
message("replayed ${count} inputs")
