// Who holds a serial port, on the systems that keep lock files for them:
// the device a name stands for, the lock file that the serial programs
// agree on ("LCK..ttyUSB0" in /var/lock), stale locks, and the program that
// holds a port. Plain POSIX; elsewhere every answer is "nothing known".
#pragma once

#include <optional>
#include <string>

namespace velkaron::serial {

// The device a port name stands for: a symlink such as
// /dev/serial/by-id/usb-… is followed to /dev/ttyUSB0, so that one device
// is locked under one name however it was typed. A name that does not
// resolve stays as it is.
std::string resolvedPortPath(const std::string& name);

// The lock file of a device, where the serial programs look for it: the
// first of /var/lock, /etc/locks, /var/spool/locks, /var/spool/uucp and the
// temporary folder that holds it or may have it made, named "LCK.." and the
// path below /dev with "/" as "_". Empty when none will do.
std::string lockFilePath(const std::string& devicePath);

// Makes sure that what lies at a lock path is a lock file or nothing: the
// lock folder is writable by every user, and a named pipe there would hold
// anyone who opens it for reading for good. A dangling symlink or an empty
// folder is left over, not a lock, and is removed; anything else that is no
// regular file (a named pipe, a socket, a device, a folder with files, a
// link to something) is left alone and named: empty when the path is free
// or holds a regular file.
std::string clearLockPath(const std::string& lockPath);

// Removes the lock file when its owner is gone: it is empty, names no
// process, or names one that has ended. A lock of a living process stays.
// True when a lock was removed. Only a regular file is ever opened, and
// never so that the opening could wait.
bool removeStaleLock(const std::string& lockPath);

// A process that holds the port.
struct PortHolder {
    int pid = 0;
    std::string name;  // as the system names the process ("ModemManager")
};
// The program holding the device, where the system tells: a living process
// named in its lock file, else one that has it open (a scan of the open
// files of the other processes).
std::optional<PortHolder> findPortHolder(const std::string& devicePath);
// The living process other than this one that a lock file names, if any.
std::optional<PortHolder> lockOwner(const std::string& lockPath);
// "ModemManager (pid 812)".
std::string holderText(const PortHolder& holder);
// The usual cure for the programs that grab USB serial adapters on many
// desktops (ModemManager, brltty); empty for others.
std::string holderCure(const std::string& name);

}  // namespace velkaron::serial
