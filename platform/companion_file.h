// Files installed with the program and found from its own place: the fetch
// helper and the window module. The build tree's program takes the one
// beside it; any other copy takes only the one at its installed place
// relative to it, never one that happens to lie beside it, so a copy in a
// shared folder cannot be made to run a planted file.
#pragma once

#include <string>
#include <string_view>

namespace quillo::platform {

// Where this build puts its programs: a program there is the build tree's.
inline constexpr std::string_view kBuildTreeFolder = QUILLO_BUILD_TREE_FOLDER;

// The place of the file `name`, installed at `installedFromProgram` relative
// to the program's folder, for a program in programFolder. Whether anything
// lies there is the caller's to check.
std::string companionFile(const std::string &programFolder, std::string_view name,
                          std::string_view installedFromProgram,
                          const std::string &buildTreeFolder = std::string(kBuildTreeFolder));

// The running program's folder; empty when it cannot be read.
std::string runningProgramFolder();

} // namespace quillo::platform
