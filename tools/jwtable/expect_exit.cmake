# cmake -DEXPECT=<status> [-DSAYS=<regex> | -DQUIET=1] [-DPRINTS=<regex> | -DSTDOUT=<file>] [-DLEAVES_NOTHING=<glob>]
#       -P expect_exit.cmake -- <program> <arguments...>
# Runs the program and fails unless it ends with the expected exit status and
# says something on stderr (matching SAYS when given; nothing at all with
# QUIET), prints what matches
# PRINTS when given (or keeps what it prints in STDOUT), and, when
# LEAVES_NOTHING is given, leaves no file that matches it.
include(${CMAKE_CURRENT_LIST_DIR}/command_line.cmake)
if(DEFINED STDOUT)
  execute_process(COMMAND ${command} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_FILE "${STDOUT}")
else()
  execute_process(COMMAND ${command} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
endif()
if(NOT status STREQUAL EXPECT)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT}")
endif()
if(QUIET)
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "stderr \"${err}\", expected nothing")
  endif()
elseif(err STREQUAL "")
  message(FATAL_ERROR "nothing on stderr")
endif()
if(DEFINED SAYS AND NOT err MATCHES "${SAYS}")
  message(FATAL_ERROR "stderr \"${err}\" does not match \"${SAYS}\"")
endif()
if(DEFINED PRINTS AND NOT out MATCHES "${PRINTS}")
  message(FATAL_ERROR "stdout \"${out}\" does not match \"${PRINTS}\"")
endif()
if(DEFINED LEAVES_NOTHING)
  file(GLOB left "${LEAVES_NOTHING}")
  if(left)
    message(FATAL_ERROR "left behind: ${left}")
  endif()
endif()
