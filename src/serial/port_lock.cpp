/*
 * On POSIX this places a device's lock file in the first lock folder it can use and keeps that
 * path free of anything but a regular file. It also removes locks whose process has ended and
 * finds who holds a device: first the process its lock file names, then any process with that
 * character device open, found by a scan of the fd folders in /proc. Every lock file is read
 * through readable, which opens regular files only and never waits. On Windows every answer is
 * empty or nothing. holderText and holderCure turn a holder into text for the user.
 */
#include "serial/port_lock.h"

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "model/translation.h"
#endif

namespace velkaron::serial {

#ifndef _WIN32

namespace {

// The start of a regular file. Anything else (a named pipe, a device, a
// symlink) is not opened at all or, if it was swapped in meanwhile, opened
// without waiting and let go unread.
bool readable(const std::string& path, std::string& text, std::size_t limit = 4096) {
    // O_NOFOLLOW refuses a symlink, O_NONBLOCK keeps a named pipe from stalling the open, and
    // O_NOCTTY keeps a terminal from becoming this process's controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // fstat checks the object actually opened, not the path a second time.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    text.assign(limit, '\0');
    std::size_t have = 0;
    while (have < limit) {
        // The read is retried on EINTR and stops at end of file or on an error; bytes read before
        // an error are still returned.
        const ssize_t n = ::read(fd, text.data() + have, limit - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(have);
    return true;
}

std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return trText("Serial", "a named pipe");
    if (S_ISSOCK(mode)) return trText("Serial", "a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return trText("Serial", "a device");
    if (S_ISDIR(mode)) return trText("Serial", "a folder");
    if (S_ISLNK(mode)) return trText("Serial", "a symbolic link");
    return trText("Serial", "not a regular file");
}

// The pid a lock file names: its first word, in the ASCII form every
// program writes today ("      812", or Qt's "812\nname\nhost"). 0: none.
int lockPid(const std::string& text) {
    std::istringstream in(text);
    long pid = 0;
    // "      812" gives 812; "0", "-5", a non-number or a value above INT_MAX give 0.
    if (!(in >> pid) || pid <= 0 || pid > INT_MAX) return 0;
    return static_cast<int>(pid);
}

bool processAlive(int pid) {
    // Signal 0 sends nothing; EPERM means the process exists under another user, so it counts as
    // alive.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string processName(int pid) {
    std::string name;
    // comm ends in a newline, which is trimmed; an unreadable file gives an empty name.
    if (!readable("/proc/" + std::to_string(pid) + "/comm", name, 256)) return {};
    while (!name.empty() && (name.back() == '\n' || name.back() == '\0')) name.pop_back();
    return name;
}

}  // namespace

std::string resolvedPortPath(const std::string& name) {
    // Relative or empty names, and paths realpath cannot resolve, are returned unchanged.
    if (name.empty() || name.front() != '/') return name;
    char buffer[PATH_MAX];
    if (::realpath(name.c_str(), buffer) == nullptr) return name;
    return buffer;
}

std::string lockFilePath(const std::string& devicePath) {
    // /dev/ttyUSB0 gives "/LCK..ttyUSB0"; a path outside /dev such as /tmp/x gives "/LCK.._tmp_x".
    std::string file = devicePath.rfind("/dev/", 0) == 0 ? devicePath.substr(5) : devicePath;
    for (char& c : file)
        if (c == '/') c = '_';
    file = "/LCK.." + file;
    const char* tmp = std::getenv("TMPDIR");
    std::string temporary = tmp && *tmp ? tmp : "/tmp";
    while (temporary.size() > 1 && temporary.back() == '/') temporary.pop_back();
    for (const std::string dir :
         {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", temporary.c_str()}) {
        if (::access(dir.c_str(), R_OK) != 0) continue;
        const std::string path = dir + file;
        // An existing lock wins even in a folder this user cannot write, so that a lock made by
        // another program is found.
        if (::access(path.c_str(), F_OK) == 0 || ::access(dir.c_str(), W_OK) == 0) return path;
    }
    return {};
}

std::string clearLockPath(const std::string& lockPath) {
    struct stat st {};
    // lstat looks at a symlink itself; a missing path or a regular file gives an empty result.
    if (lockPath.empty() || ::lstat(lockPath.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        // stat follows the link, and its failure means the link dangles; if the unlink fails, the
        // message below is given.
        if (::stat(lockPath.c_str(), &target) != 0 && ::unlink(lockPath.c_str()) == 0) return {};  // dangling
    } else if (S_ISDIR(st.st_mode)) {
        if (::rmdir(lockPath.c_str()) == 0) return {};  // only ever an empty one
    }
    // The suggested command gets "-r" for a folder.
    return fillText(
        trText("Serial",
               "its lock file %1 is %2, not a lock file, and this program will not touch it: "
               "whoever put it there, or the administrator, must remove it (%3)"),
        {lockPath, kindOf(st.st_mode), "sudo rm " + std::string(S_ISDIR(st.st_mode) ? "-r " : "") + lockPath});
}

bool removeStaleLock(const std::string& lockPath) {
    if (lockPath.empty()) return false;
    std::string text;
    if (!readable(lockPath, text)) return false;  // none, or out of reach
    const int pid = lockPid(text);
    // A pid of 0 (an empty or unreadable lock) falls through to the unlink. This program's own pid
    // counts as alive, so its own lock stays.
    if (pid > 0 && processAlive(pid)) return false;
    return ::unlink(lockPath.c_str()) == 0;
}

std::optional<PortHolder> lockOwner(const std::string& lockPath) {
    std::string text;
    if (lockPath.empty() || !readable(lockPath, text)) return std::nullopt;
    const int pid = lockPid(text);
    // This process is excluded, so its own lock never reports it as the holder.
    if (pid <= 0 || pid == static_cast<int>(::getpid()) || !processAlive(pid)) return std::nullopt;
    return PortHolder{pid, processName(pid)};
}

std::optional<PortHolder> findPortHolder(const std::string& devicePath) {
    const int self = static_cast<int>(::getpid());
    if (auto owner = lockOwner(lockFilePath(devicePath))) return owner;
    struct stat device {};
    // The device number in st_rdev is what the open files are compared against.
    if (::stat(devicePath.c_str(), &device) != 0) return std::nullopt;
    DIR* proc = ::opendir("/proc");
    if (!proc) return std::nullopt;
    std::optional<PortHolder> found;
    while (!found) {
        const dirent* entry = ::readdir(proc);
        if (!entry) break;
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Names that are not numbers, such as "self", are rejected through the end check, and this
        // process is skipped.
        if (pid <= 0 || *end != '\0' || pid == self) continue;
        const std::string fds = "/proc/" + std::string(entry->d_name) + "/fd";
        DIR* dir = ::opendir(fds.c_str());
        if (!dir) continue;  // another user's process, unless we may look
        while (const dirent* fd = ::readdir(dir)) {
            struct stat st {};
            if (fd->d_name[0] == '.' || ::stat((fds + '/' + fd->d_name).c_str(), &st) != 0) continue;
            // The first open file that is the same character device ends both loops.
            if (S_ISCHR(st.st_mode) && st.st_rdev == device.st_rdev) {
                found = PortHolder{static_cast<int>(pid), processName(static_cast<int>(pid))};
                break;
            }
        }
        ::closedir(dir);
    }
    ::closedir(proc);
    return found;
}

#else

std::string resolvedPortPath(const std::string& name) {
    return name;
}
std::string lockFilePath(const std::string&) {
    return {};
}
std::string clearLockPath(const std::string&) {
    return {};
}
bool removeStaleLock(const std::string&) {
    return false;
}
std::optional<PortHolder> lockOwner(const std::string&) {
    return std::nullopt;
}
std::optional<PortHolder> findPortHolder(const std::string&) {
    return std::nullopt;
}

#endif

std::string holderText(const PortHolder& holder) {
    // An empty name shows as "A program", for example "A program (pid 812)".
    return fillText(trText("Serial", "%1 (pid %2)"),
                    {holder.name.empty() ? trText("Serial", "A program") : holder.name, std::to_string(holder.pid)});
}

std::string holderCure(const std::string& name) {
    // Only exact, case-sensitive names get a cure.
    if (name == "ModemManager")
        return trText(
            "Serial",
            "It probes USB serial adapters for modems: stop it with \"sudo systemctl stop ModemManager\", or "
            "keep it off the adapter with a udev rule that sets ID_MM_DEVICE_IGNORE=1, then plug the crossover "
            "in again.");
    if (name == "brltty")
        return trText("Serial",
                      "It takes USB serial adapters for Braille displays: unless one is in use, remove it (\"sudo apt "
                      "remove brltty\") and plug the crossover in again.");
    return {};
}

}  // namespace velkaron::serial
