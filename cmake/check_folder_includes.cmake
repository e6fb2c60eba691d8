# Fails when a folder includes a header of a folder it must not build on:
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_folder_includes.cmake
# bankfile/ is below both remittance/ and returns/; the writers and the readers of bank files
# meet only there, so neither includes the other and bankfile/ includes neither.
include(${CMAKE_CURRENT_LIST_DIR}/include_rules.cmake)
forbidden_includes(found "${SOURCE_DIR}"
  "returns|remittance"
  "remittance|returns"
  "bankfile|remittance"
  "bankfile|returns")
if(found)
  message(FATAL_ERROR "Includes across the bank-file folders (remittance/ and returns/ build on bankfile/ only):\n${found}")
endif()
