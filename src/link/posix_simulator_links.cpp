// The folder where running zarvo-sim instances publish links to their
// pseudo-terminals, so that the port list offers them; on the POSIX calls.

#include "link/simulator_links.h"

#include <cerrno>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace consolelink {

// The user's runtime folder /run/user/UID when the system has one, else a
// private folder in /tmp. It must be ours and not a link, or another user
// could slip us a device.
std::string simulatorFolder(bool create)
{
    std::string uid = std::to_string(getuid());
    std::string runtime = "/run/user/" + uid;
    struct stat st {};
    std::string folder = (lstat(runtime.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid())
                             ? runtime + "/zarvo-sim"
                             : "/tmp/zarvo-sim-" + uid;
    if (create)
        mkdir(folder.c_str(), 0700);
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 022))
        return {};
    return folder;
}

namespace {

// The process's name, where the system shows it, must be the simulator's.
bool isSimulator(long pid)
{
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/comm").c_str(), "r");
    if (!f)
        return true;
    char comm[64] = {};
    bool ok = std::fgets(comm, sizeof comm, f) != nullptr && std::string(comm).rfind("zarvo-sim", 0) == 0;
    std::fclose(f);
    return ok;
}

} // namespace

std::vector<std::string> publishedSimulators()
{
    std::vector<std::string> out;
    std::string folder = simulatorFolder(false);
    if (folder.empty())
        return out;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return out;
    const std::string prefix = "zarvo-sim-";
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.rfind(prefix, 0) != 0)
            continue;
        std::string linkPath = folder + "/" + name;
        // A link left behind by a simulator that is gone may point at someone's terminal.
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)) {
            unlink(linkPath.c_str());
            continue;
        }
        if (!isSimulator(pid))
            continue; // the number has gone to another program
        char target[PATH_MAX];
        ssize_t n = readlink(linkPath.c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        target[n] = 0;
        struct stat st {};
        if (stat(target, &st) == 0 && S_ISCHR(st.st_mode))
            out.emplace_back(target);
    }
    closedir(dir);
    return out;
}

std::string publishSimulator(const std::string& devicePath)
{
    std::string folder = simulatorFolder(true);
    if (folder.empty())
        return {};
    std::string linkPath = folder + "/zarvo-sim-" + std::to_string(getpid());
    unlink(linkPath.c_str());
    if (symlink(devicePath.c_str(), linkPath.c_str()) != 0)
        return {};
    return linkPath;
}

void withdrawSimulator(const std::string& linkPath)
{
    if (!linkPath.empty())
        unlink(linkPath.c_str());
}

} // namespace consolelink
