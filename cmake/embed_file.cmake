# Writes a C++ source that holds a file's bytes (see cmake/embed.cmake):
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DSOURCE=<file as the tree names it> -DHEADER=<include>
#         -DNAMESPACE=<namespace> -DNAME=<function> -P cmake/embed_file.cmake
# NAME() returns the bytes with a NUL after them: a NUL inside would cut them short, so a file
# that holds one is refused.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
if(bytes MATCHES "0x00,")
  message(FATAL_ERROR "${SOURCE} holds a NUL byte, which would end its text there")
endif()
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${SOURCE} by cmake/embed_file.cmake: edit that file, not this one.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

namespace {

const unsigned char ${NAME}_bytes[] = {
${bytes}0x00};

}  // namespace

const char* ${NAME}() { return reinterpret_cast<const char*>(${NAME}_bytes); }

}  // namespace ${NAMESPACE}
")
