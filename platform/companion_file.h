// Programs installed with Quillo and found from its own place: the fetch
// helper and quillo-open-html. One rule serves the build tree and every
// installed copy alike, as the build lays its tree out as an installation:
// the file at its installed place relative to the program's real folder, and
// nothing else. What lies there runs only when it can be trusted (see
// trustedCompanionFile), so a copy in a shared folder cannot be made to run
// a planted file.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace quillo::platform {

// The running program's real folder (/proc/self/exe: links resolved); empty
// when it cannot be read.
std::string runningProgramFolder();

// The file at fromProgram relative to programFolder, its links resolved,
// when it is an executable regular file that it and every folder from it up
// to / belong to root or to `user` and that nobody else may write to (as
// OpenSSH checks the path of its key files), both along the path as written
// and along the resolved one. Empty otherwise. Nobody else can then swap it
// between this check and its start.
std::string trustedCompanionFile(const std::string &programFolder, std::string_view fromProgram,
                                 uid_t user = geteuid());

} // namespace quillo::platform
