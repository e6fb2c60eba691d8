# Fails when a layer of the platform includes one above it:
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_platform_includes.cmake
# platform/core is below everything (TObject and TComponent included), platform/db builds on core
# alone, and the screens build on both: db includes nothing of ui, core nothing of db or ui.
include(${CMAKE_CURRENT_LIST_DIR}/include_rules.cmake)
forbidden_includes(found "${SOURCE_DIR}"
  "platform/db|platform/ui"
  "platform/core|platform/db"
  "platform/core|platform/ui")
if(found)
  message(FATAL_ERROR "Includes from a platform layer into one above it (ui builds on db, db on core):\n${found}")
endif()
