#include "platform/companion_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace quillo::platform {

namespace {

bool isTrusted(const struct stat &status, uid_t user)
{
    return (status.st_uid == 0 || status.st_uid == user) && (status.st_mode & 022) == 0;
}

// Every folder above `path`, up to /, is a trusted folder. A link on the way
// counts as its folder's: only who may write that folder can change it, and
// where it leads is checked along the resolved path.
bool foldersAreTrusted(const std::filesystem::path &path, uid_t user)
{
    for (std::filesystem::path folder = path.parent_path();; folder = folder.parent_path()) {
        struct stat status {
        };
        if (lstat(folder.c_str(), &status) != 0)
            return false;
        if (!S_ISLNK(status.st_mode) && (!S_ISDIR(status.st_mode) || !isTrusted(status, user)))
            return false;
        if (folder == folder.root_path())
            return true;
    }
}

std::string resolved(const std::filesystem::path &path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : std::string();
}

} // namespace

std::string runningProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

std::string trustedCompanionFile(const std::string &programFolder, std::string_view fromProgram,
                                 uid_t user)
{
    if (programFolder.empty())
        return {};
    const std::filesystem::path written =
        (std::filesystem::path(programFolder) / fromProgram).lexically_normal();
    if (!written.is_absolute() || !foldersAreTrusted(written, user))
        return {};
    const std::string real = resolved(written);
    if (real.empty() || !foldersAreTrusted(real, user))
        return {};
    struct stat status {
    };
    if (lstat(real.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || !isTrusted(status, user)
        || access(real.c_str(), X_OK) != 0)
        return {};
    return real;
}

} // namespace quillo::platform
