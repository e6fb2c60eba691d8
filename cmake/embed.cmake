# A file of the tree compiled into a target as bytes: the function NAMESPACE::NAME(), declared in
# HEADER, returns them as a C string. The source that holds them is written into the build tree
# by cmake/embed_file.cmake at build time, again whenever the file changes.
#   brevant_embed(<target> <file> <header> <namespace> <name>)   (file and header from the top)
function(brevant_embed target file header namespace name)
  set(out ${CMAKE_BINARY_DIR}/embedded/${name}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/${file} -DOUTPUT=${out} -DSOURCE=${file}
            -DHEADER=${header} -DNAMESPACE=${namespace} -DNAME=${name} -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/${file} ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  # Alone, not in a unity batch: an edit of the file recompiles only its bytes.
  set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
