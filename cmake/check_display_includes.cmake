# Fails when the display includes a header of the reports:
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_display_includes.cmake
# The display (platform/ui/display/) draws a report's pages through the interface it declares
# (page_picture_source.h), which the report's viewer implements: it knows no report type.
file(GLOB_RECURSE sources "${SOURCE_DIR}/platform/ui/display/*")
set(found "")
foreach(source ${sources})
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/report/")
  foreach(line ${lines})
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
    string(APPEND found "  ${rel}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The display includes the reports (it reaches their pages through page_picture_source.h):\n${found}")
endif()
