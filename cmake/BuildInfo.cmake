# Writes the game's version and the git revision it was built from into a source file, run at
# every build (cmake -P) so the revision follows commits without a new configure; the file is
# only rewritten when its text changes, so an unchanged tree builds nothing again.
#   cmake -DVERSION=0.1 -DSOURCE_DIR=... -DOUTPUT=.../BuildInfo.cpp -P BuildInfo.cmake
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=10 --exclude=*
                  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(revision "")
  endif()
endif()
set(text "// Written by cmake/BuildInfo.cmake at build time.
#include \"common/BuildInfo.h\"

namespace rg::BuildInfo {
const char* Version() { return \"${VERSION}\"; }
const char* Revision() { return \"${revision}\"; }
}  // namespace rg::BuildInfo
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
