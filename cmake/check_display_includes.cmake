# Fails when the display includes a header of the reports:
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_display_includes.cmake
# The display (platform/ui/display/) draws a report's pages through the interface it declares
# (page_picture_source.h), which the report's viewer implements: it knows no report type.
include(${CMAKE_CURRENT_LIST_DIR}/include_rules.cmake)
forbidden_includes(found "${SOURCE_DIR}" "platform/ui/display|platform/report")
if(found)
  message(FATAL_ERROR "The display includes the reports (it reaches their pages through page_picture_source.h):\n${found}")
endif()
