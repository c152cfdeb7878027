# Makes the print-QA reference data afresh into a scratch folder and fails
# when a committed file differs from what the tool makes now.
#   cmake -DTOOL=... -DVANTOR=... -DKORVEL=... -DCOMMITTED=... -DSCRATCH=... -P CheckPrintQAReferences.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${TOOL}" "${SCRATCH}" "${VANTOR}" "${KORVEL}" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the tool failed: ${made}")
endif()
foreach(name "IT874R.txt" "IDEAlliance tc2011_R_Sorta.txt" "P2P25X_2009.txt" "ControlWedgeTables.inc"
        "JapanColorChart.inc")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${COMMITTED}/${name}" "${SCRATCH}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} is not what the tool makes; run the target ondrana_printqa_references")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
