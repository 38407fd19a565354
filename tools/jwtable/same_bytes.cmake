# cmake -DOUT=<file> -P same_bytes.cmake -- <program> <arguments...>
# Runs the program twice, once with OUT added to its arguments, and fails
# unless what it printed the first time is the file it wrote the second time.
include(${CMAKE_CURRENT_LIST_DIR}/command_line.cmake)
file(REMOVE "${OUT}" "${OUT}.printed")
execute_process(COMMAND ${command} OUTPUT_FILE "${OUT}.printed" RESULT_VARIABLE printed)
execute_process(COMMAND ${command} "${OUT}" RESULT_VARIABLE written)
if(NOT printed EQUAL 0 OR NOT written EQUAL 0)
  message(FATAL_ERROR "exit status ${printed} printing, ${written} writing")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}.printed" "${OUT}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the printed bytes and the file differ")
endif()
