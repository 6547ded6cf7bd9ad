# Plays every shipped level with the script the solver wrote for it, in the real game executable,
# and requires a three-star win from each; a level the solver skipped (a throw level, LevelN.skipped)
# plays its recorded run from RECORDED instead:
#   cmake -DVANTOR=<vantor> -DSCRIPTS=<dir> -DRECORDED=<tests/levels/scripts> -DLEVELS_TABLE=<assets/LevelsData.txt>
#         -P ReplayScripts.cmake
file(STRINGS "${LEVELS_TABLE}" sections REGEX "^\\[Level_[0-9]+\\]")
if(NOT sections)
  message(FATAL_ERROR "no levels in ${LEVELS_TABLE}")
endif()
set(failed "")
foreach(section ${sections})
  string(REGEX REPLACE "^\\[Level_([0-9]+)\\].*" "\\1" level "${section}")
  set(script "${SCRIPTS}/Level${level}.txt")
  if(EXISTS "${SCRIPTS}/Level${level}.skipped" AND DEFINED RECORDED)
    set(script "${RECORDED}/Level${level}.txt")
  endif()
  if(NOT EXISTS "${script}")
    list(APPEND failed "${level} (no script)")
    continue()
  endif()
  # A fresh data folder: the replay must not lean on progress saved by an earlier run.
  set(data "${SCRIPTS}/replay-data-${level}")
  file(REMOVE_RECURSE "${data}")
  execute_process(
    COMMAND "${VANTOR}" --headless --mode standard --level ${level} --script "${script}" --exit-on-end
            --data-dir "${data}" --seconds 120
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 180)
  file(REMOVE_RECURSE "${data}")
  string(REGEX MATCH "level-result[^\n]*" line "${out}")
  if(NOT status EQUAL 0 OR NOT line MATCHES "level=${level} outcome=win stars=3( |$)")
    list(APPEND failed "${level} (status ${status}: '${line}')")
  else()
    message(STATUS "${line}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "scripts that did not win with three stars: ${failed}")
endif()
