// The ".vkd" configuration file and the File menu's New, Open, Save, Save as.
//
// A file holds 85 lines ending in CR LF: the general configuration, then six
// 13-line way blocks (LA, LB, LC, RA, RB, RC), each value exactly as its box
// shows it. Paths here are UTF-8 texts (files/utf8_path.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

constexpr int kVkdLineCount = 85;
constexpr int kWayBlockLines = 13;

// A check box state as a file line: " 1 " or " 0 ".
std::string flagLine(bool checked);
// Reading a flag line: only " 0 " means unchecked.
bool readFlagLine(const std::string& line);

// The 85 lines Save writes for the window (right blocks copy the left ones
// while the channels are linked).
std::vector<std::string> windowToLines(const Window& w);
// The file's bytes: every line followed by CR LF.
std::string joinVkdLines(const std::vector<std::string>& lines);
// Splits a file's bytes into lines; CR LF, LF and CR all end a line.
std::vector<std::string> splitLines(const std::string& bytes);

// Writes the file beside the target under a name of its own, flushes it to the
// disk and renames it over the target, so that a failure at any point leaves
// the previous file as it was and no other file behind, and a saved file
// survives a crash. False on failure, with a reason in `error`.
bool writeFileReplacing(const std::string& path, const std::string& bytes, std::string& error);
// The reason writeFileReplacing gives when another program holds the target
// open (Windows refuses to replace such a file until it is closed there).
inline constexpr const char* kHeldOpenReason = "another program has it open; close it there and try again";
// What the user is told when a file cannot be written: "Error accessing " and
// the path, then the reason where the user can cure it (held open elsewhere).
std::string accessErrorText(const std::string& path, const std::string& error);
// The most of a file that Open reads: far more than 85 lines of any real
// configuration, and a bound for an endless stream.
constexpr std::size_t kMaxConfigurationBytes = 16u << 20;

// Reads a file, at most `limit` bytes of it; false when it cannot be opened
// or read. It opens whatever the path names, so it can wait for ever on a
// device or a pipe: Open goes through readConfigurationSource instead.
bool readWholeFile(const std::string& path, std::string& bytes, std::size_t limit = kMaxConfigurationBytes);

// What Open may read. The window reads regular files only, so that it never
// waits; the command-line tool also reads standard input ("-" or
// "/dev/stdin") and a named pipe, to their end, as a stream.
enum class Sources { RegularFiles, FilesAndStreams };

enum class SourceResult {
    Read,        // `bytes` holds the file, or its first `limit` bytes
    CannotRead,  // missing, a folder, no permission, a read error
    Refused,     // a device, socket or pipe that reading could wait on for ever
};

struct SourceBytes {
    SourceResult result = SourceResult::CannotRead;
    std::string bytes;
};

// Reads a configuration once, deciding by what the path names before opening
// anything (opening a serial device or a pipe can itself wait).
SourceBytes readConfigurationSource(const std::string& path, Sources sources,
                                    std::size_t limit = kMaxConfigurationBytes);

// --- File commands (the dialogs are the caller's: a path arrives here) -------

enum class OpenResult { Opened, CannotRead, Truncated };

// Reads lines into the window as Open does (steps 4 to 10): configuration
// texts, flags, type lists, the six way blocks, width and layout. A list of
// fewer than 85 lines stops with "Error reading " + the current file name.
OpenResult readLinesIntoWindow(Window& w, const std::vector<std::string>& lines, Effects& fx);

// Open: `path` (a full path) becomes the current file, the caption and the
// Save item follow, then the file is read into the window. A file that cannot
// be read ends the command without a message; one that is refused gives no
// line, so it shows "Error reading " + the path like any file that ends early.
OpenResult fileOpen(Window& w, const std::string& path, Effects& fx);
// The same Open, with the file already read by readConfigurationSource (the
// command-line tool reads it itself, since a stream can be read only once).
OpenResult fileOpen(Window& w, const std::string& path, const SourceBytes& source, Effects& fx);

// Save as: `path` becomes the current file, then the window is written there.
// A failure shows "Error accessing " + the path.
bool fileSaveAs(Window& w, const std::string& path, Effects& fx);

// Save: writes to the current file. Returns false without writing when there
// is no current file (the caller runs Save as); a failure shows
// "Error accessing " + the file name and also returns false.
enum class SaveResult { Saved, NeedsSaveAs, Failed };
SaveResult fileSave(Window& w, Effects& fx);

// New: forgets the file and runs the start-up sequence again.
void fileNew(Window& w, Effects& fx);

}  // namespace velkaron
