#include "platform/companion_file.h"

#include <filesystem>
#include <system_error>

namespace quillo::platform {

namespace {

bool isSameFolder(const std::string &one, const std::string &other)
{
    std::error_code error;
    return !one.empty() && !other.empty() && std::filesystem::equivalent(one, other, error);
}

} // namespace

std::string companionFile(const std::string &programFolder, std::string_view name,
                          std::string_view installedFromProgram, const std::string &buildTreeFolder)
{
    const std::filesystem::path folder(programFolder);
    const std::filesystem::path file = isSameFolder(programFolder, buildTreeFolder)
                                           ? folder / name
                                           : folder / installedFromProgram;
    return file.lexically_normal().string();
}

std::string runningProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

} // namespace quillo::platform
