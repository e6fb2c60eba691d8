# Fails when includes go round in a circle:
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_include_circles.cmake
# Among the files of payables/ and modality/ (the payable-title screens and the modality editor
# they open), counting a header and its source as one unit: two screens that open each other
# meet through a small seam of their own (payables/title_list.h, payables/instalment_origin.h),
# never through each other's header. Among the headers of every folder of the system (tests/ and
# the build trees aside), no header includes itself through others.
include(${CMAKE_CURRENT_LIST_DIR}/include_graph.cmake)
include_circles(units "${SOURCE_DIR}" UNITS payables modality)

file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(folders "")
foreach(entry ${entries})
  if(IS_DIRECTORY "${SOURCE_DIR}/${entry}" AND NOT entry MATCHES "^(\\..*|build.*|tests)$")
    list(APPEND folders "${entry}")
  endif()
endforeach()
include_circles(headers "${SOURCE_DIR}" HEADERS ${folders})

set(message "")
if(units)
  string(APPEND message "Circles of includes among the units of payables/ and modality/ (a header and its source one unit):\n${units}")
endif()
if(headers)
  string(APPEND message "Circles of includes among the headers:\n${headers}")
endif()
if(message)
  message(FATAL_ERROR "${message}")
endif()
