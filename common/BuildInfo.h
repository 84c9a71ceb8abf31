#pragma once
// The game's version and the git revision it was built from, written by the build
// (cmake/BuildInfo.cmake) so that they are one in every place that shows them: `--version`, the
// log's first line, the replay header and the settings panel's about line.

#include <string>

namespace rg::BuildInfo {

// The version of the CMake project, e.g. "0.1".
const char* Version();
// The git revision ("1a2b3c4d5e", "-dirty" when the tree had changes), or "" when the game was
// not built from a git checkout.
const char* Revision();

// "0.1 (git 1a2b3c4d5e)", or "0.1" without a revision.
inline std::string VersionLine() {
    const std::string revision = Revision();
    return revision.empty() ? std::string(Version()) : std::string(Version()) + " (git " + revision + ")";
}

}  // namespace rg::BuildInfo
