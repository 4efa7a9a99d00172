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
#include <vector>

namespace quillo::platform {

// The running program's real folder (/proc/self/exe: links resolved); empty
// when it cannot be read.
std::string runningProgramFolder();

// The file at fromProgram relative to programFolder, its links resolved,
// when it is an executable regular file that it and every folder from it up
// to / belong to root or to `user`, and that nobody else can change or
// replace (as OpenSSH checks the path of its key files), both along the path
// as written and along the resolved one: nobody else may write to it or to
// its folders, but for a sticky folder such as /tmp, where nobody else can
// rename or remove our entry (a link included). Empty otherwise. Nobody else
// can then swap it between this check and its start.
std::string trustedCompanionFile(const std::string &programFolder, std::string_view fromProgram,
                                 uid_t user = geteuid());

// Starts program (a trusted companion file) with these arguments and
// environment ("NAME=value"), without a shell: standard input from
// /dev/null, standard output into `output` (-1: this process's own), standard
// error this process's, and no other descriptor, whoever opened it and how;
// no blocked signal and SIGPIPE at its default, whatever the calling thread
// has set for itself. The child's id, or -1 when it cannot start.
pid_t startCompanion(const std::string &program, const std::vector<std::string> &arguments,
                     const std::vector<std::string> &environment, int output = -1);

// This process's environment as startCompanion() takes it.
std::vector<std::string> currentEnvironment();

} // namespace quillo::platform
