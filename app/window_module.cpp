/*
 * Finds the window module beside or under the running program's folder, loads it with dlopen and
 * calls its entry symbol. Each failure along the way, from no folder to no symbol, ends as one
 * line on standard error and kExitFailure.
 */
#include "app/window_module.h"

#include "app/command_line.h"
#include "platform/companion_file.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

namespace quillo {

std::string windowModuleFor(const std::string &programFolder, const std::string &buildTreeFolder)
{
    const std::string module = platform::companionFile(programFolder, kWindowModuleName,
                                                       kWindowModuleFromProgram, buildTreeFolder);
    std::error_code error;
    // Anything but a regular file, or an error while checking, counts as absent, so dlopen is
    // never tried on it and the message names the missing module.
    return std::filesystem::is_regular_file(module, error) ? module : std::string();
}

int runWindow(int &argc, char **argv, bool updateCheck)
{
    const std::string folder = platform::runningProgramFolder();
    const std::string module = folder.empty() ? std::string() : windowModuleFor(folder);
    // Never unloaded: the window's code runs until the process ends.
    void *const loaded = module.empty() ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        loaded ? reinterpret_cast<WindowEntry>(dlsym(loaded, kWindowEntry)) : nullptr;
    if (!entry) {
        // dlerror explains a failed dlopen or dlsym; if it gives nothing, the entry's symbol name
        // is printed instead.
        const char *const why =
            module.empty() ? "no quillo-window.so beside the program" : dlerror();
        std::fprintf(stderr, "quillo: 无法载入窗口模块：%s\n", why ? why : kWindowEntry);
        return kExitFailure;
    }
    return entry(&argc, argv, updateCheck);
}

} // namespace quillo
