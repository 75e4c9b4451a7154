# cmake -DOUTPUT=<file.cpp> -DHEADER=<header> -DFUNCTION=<name> -DFILES=<a|b|...>
#       -P NuvraEmbed.cmake
#
# Writes a C++ source that holds the files' bytes: the function FUNCTION
# (declared in HEADER, in namespace nuvrabook) gives each file's name and
# bytes, in the order given. Run at build time, so that the program carries
# the files as they are in the repository.
string(REPLACE "|" ";" files "${FILES}")
set(arrays "")
set(entries "")
set(n 0)
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "(..)" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char kFile${n}[] = {${bytes}'\\0'};\n")
  string(APPEND entries "    {\"${name}\", std::string_view(kFile${n}, sizeof kFile${n} - 1)},\n")
  math(EXPR n "${n} + 1")
endforeach()
set(source "// Made at build time by cmake/NuvraEmbed.cmake from the files named below.

#include \"${HEADER}\"

namespace nuvrabook {
namespace {

${arrays}
const EmbeddedFile kFiles[] = {
${entries}};

}  // namespace

std::span<const EmbeddedFile> ${FUNCTION}() {
  return kFiles;
}

}  // namespace nuvrabook
")
# Rewritten only when different, so that nothing is rebuilt for nothing.
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL source)
  file(WRITE ${OUTPUT} "${source}")
endif()
