#include "app/window_module.h"

#include "app/command_line.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

namespace quillo {

std::string windowModuleFor(const std::string &programFolder)
{
    for (const std::filesystem::path &candidate :
         {std::filesystem::path(programFolder) / kWindowModuleFromProgram,
          std::filesystem::path(programFolder) / kWindowModuleName}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.lexically_normal().string();
    }
    return {};
}

int runWindow(int &argc, char **argv, bool updateCheck)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string module =
        error ? std::string() : windowModuleFor(program.parent_path().string());
    // Never unloaded: the window's code runs until the process ends.
    void *const loaded = module.empty() ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        loaded ? reinterpret_cast<WindowEntry>(dlsym(loaded, kWindowEntry)) : nullptr;
    if (!entry) {
        const char *const why =
            module.empty() ? "no quillo-window.so beside the program" : dlerror();
        std::fprintf(stderr, "quillo: 无法载入窗口模块：%s\n", why ? why : kWindowEntry);
        return kExitFailure;
    }
    return entry(&argc, argv, updateCheck);
}

} // namespace quillo
