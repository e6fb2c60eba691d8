# Fails when a folder includes a header of a folder it must not build on:
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_folder_includes.cmake
# bankfile/ is below both remittance/ and returns/; the writers and the readers of bank files
# meet only there, so neither includes the other and bankfile/ includes neither.
set(rules
  "returns|remittance"
  "remittance|returns"
  "bankfile|remittance"
  "bankfile|returns")
set(found "")
foreach(rule ${rules})
  string(REPLACE "|" ";" pair "${rule}")
  list(GET pair 0 folder)
  list(GET pair 1 forbidden)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${forbidden}/")
    foreach(line ${lines})
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
      string(APPEND found "  ${rel}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Includes across the bank-file folders (remittance/ and returns/ build on bankfile/ only):\n${found}")
endif()
