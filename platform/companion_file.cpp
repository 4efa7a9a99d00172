#include "platform/companion_file.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

extern char **environ;

namespace quillo::platform {

namespace {

bool isOwnedByUs(const struct stat &status, uid_t user)
{
    return status.st_uid == 0 || status.st_uid == user;
}

bool othersMayWrite(const struct stat &status)
{
    return (status.st_mode & 022) != 0;
}

// A folder that others may write but whose sticky bit is set (/tmp,
// /var/tmp) lets nobody but an entry's owner and its own rename or remove
// that entry: ours stay ours, as long as the folder is ours or root's.
bool isTrustedFolder(const struct stat &status, uid_t user)
{
    return S_ISDIR(status.st_mode) && isOwnedByUs(status, user)
           && (!othersMayWrite(status) || (status.st_mode & S_ISVTX) != 0);
}

bool isTrustedFile(const struct stat &status, uid_t user)
{
    return S_ISREG(status.st_mode) && isOwnedByUs(status, user) && !othersMayWrite(status);
}

// Every entry of `path` but the last (whose own kind the caller checks),
// from the leaf up to /, is a trusted folder, and nobody else can replace
// one: its folder is writable by none but us, or it is ours in a sticky
// folder. A link on the way counts as its folder's entry; where it leads is
// checked along the resolved path.
bool pathIsTrusted(const std::filesystem::path &path, uid_t user)
{
    for (std::filesystem::path entry = path;; entry = entry.parent_path()) {
        struct stat status {
        };
        if (lstat(entry.c_str(), &status) != 0)
            return false;
        if (entry != path && !S_ISLNK(status.st_mode) && !isTrustedFolder(status, user))
            return false;
        if (entry == entry.root_path())
            return !othersMayWrite(status);
        struct stat folder {
        };
        if (stat(entry.parent_path().c_str(), &folder) != 0)
            return false;
        if (othersMayWrite(folder)
            && ((folder.st_mode & S_ISVTX) == 0 || !isOwnedByUs(status, user)))
            return false;
    }
}

std::string resolved(const std::filesystem::path &path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : std::string();
}

class SpawnSetup
{
public:
    explicit SpawnSetup(int output)
    {
        m_hasActions = posix_spawn_file_actions_init(&m_actions) == 0;
        m_hasAttributes = posix_spawnattr_init(&m_attributes) == 0;
        sigset_t none;
        sigset_t toDefault;
        sigemptyset(&none);
        sigemptyset(&toDefault);
        sigaddset(&toDefault, SIGPIPE);
        m_ready =
            m_hasActions && m_hasAttributes
            && posix_spawnattr_setflags(&m_attributes,
                                        POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF)
                   == 0
            && posix_spawnattr_setsigmask(&m_attributes, &none) == 0
            && posix_spawnattr_setsigdefault(&m_attributes, &toDefault) == 0
            && posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0)
                   == 0
            // dup2 clears close-on-exec on the copy only; closefrom then
            // takes whatever another thread or library opened without it.
            && (output < 0
                || posix_spawn_file_actions_adddup2(&m_actions, output, STDOUT_FILENO) == 0)
            && posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1) == 0;
    }
    ~SpawnSetup()
    {
        if (m_hasAttributes)
            posix_spawnattr_destroy(&m_attributes);
        if (m_hasActions)
            posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    pid_t spawn(const std::string &program, const std::vector<std::string> &arguments,
                const std::vector<std::string> &environment) const
    {
        if (!m_ready)
            return -1;
        std::vector<char *> argv{const_cast<char *>(program.c_str())};
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char *> envp;
        for (const std::string &variable : environment)
            envp.push_back(const_cast<char *>(variable.c_str()));
        envp.push_back(nullptr);
        pid_t child = -1;
        if (posix_spawn(&child, program.c_str(), &m_actions, &m_attributes, argv.data(),
                        envp.data())
            != 0)
            return -1;
        return child;
    }

private:
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
    bool m_hasActions = false;
    bool m_hasAttributes = false;
    bool m_ready = false;
};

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
    if (!written.is_absolute() || !pathIsTrusted(written, user))
        return {};
    const std::string real = resolved(written);
    if (real.empty() || !pathIsTrusted(real, user))
        return {};
    struct stat status {
    };
    if (lstat(real.c_str(), &status) != 0 || !isTrustedFile(status, user)
        || access(real.c_str(), X_OK) != 0)
        return {};
    return real;
}

pid_t startCompanion(const std::string &program, const std::vector<std::string> &arguments,
                     const std::vector<std::string> &environment, int output)
{
    return SpawnSetup(output).spawn(program, arguments, environment);
}

std::vector<std::string> currentEnvironment()
{
    std::vector<std::string> environment;
    for (char **variable = environ; variable && *variable; ++variable)
        environment.emplace_back(*variable);
    return environment;
}

} // namespace quillo::platform
