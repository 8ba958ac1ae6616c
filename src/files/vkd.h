// The ".vkd" configuration file and the File menu's New, Open, Save, Save as.
//
// A file holds 85 lines ending in CR LF: the general configuration, then six
// 13-line way blocks (LA, LB, LC, RA, RB, RC), each value exactly as its box
// shows it. Paths here are UTF-8 texts (files/utf8_path.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/effects.h"
#include "model/translation.h"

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

// What becomes of a target that exists and is no regular file (a device, a
// FIFO, a terminal): the window refuses it, since opening or writing it can
// wait for ever; the command-line tool writes into it in place (never
// replacing the node itself), as a script that names one expects.
enum class NonRegularTarget { Refuse, WriteInPlace };
// The reason writeFileReplacing gives for a target it refuses.
inline constexpr const char* kNotRegularReason = VK_TRANSLATE_NOOP("Files", "it is not a regular file");
// The reason it gives for a target that is a folder.
inline constexpr const char* kFolderReason = VK_TRANSLATE_NOOP("Files", "it is a folder");

// What becomes of a target that is a symbolic link: the file the user chose
// follows it (a configuration named through a link is saved where the link
// points); a file the user never named (the side file) replaces the link
// itself, so that a link planted there never has another file written over.
enum class LinkTarget { Follow, ReplaceLink };

// Writes the file beside the target under a name of its own (short, so that a
// target whose name is near the system's limit can still be replaced),
// flushes it to the disk and renames it over the target, so that a failure at
// any point leaves the previous file as it was and no other file behind, and
// a saved file survives a crash. False on failure, with a reason in `error`.
bool writeFileReplacing(const std::string& path, const std::string& bytes, std::string& error,
                        NonRegularTarget nonRegular = NonRegularTarget::Refuse, LinkTarget links = LinkTarget::Follow);
// The reason writeFileReplacing gives when another program holds the target
// open (Windows refuses to replace such a file until it is closed there).
inline constexpr const char* kHeldOpenReason =
    VK_TRANSLATE_NOOP("Files", "another program has it open; close it there and try again");
// What the user is told when a file cannot be written: "Error accessing " and
// the path, then the reason where the user can cure it (held open elsewhere,
// not a regular file, a folder).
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

// --- Reading a configuration -------------------------------------------------

// Why a file is not a configuration, in the user's words: the line at fault
// (counted from 1; 0 for the file as a whole) and what is wrong with it.
struct FileProblem {
    int line = 0;
    std::string reason;  // "\"* Woofer\" is not a main input (Single Ended or Balanced)"
    // "line 1: " and the reason (the reason alone for the whole file).
    std::string text() const;
};

// A file is a configuration only when it reads as the 85-line layout: the
// five choices of the general configuration spelled as their boxes list
// them, no control characters, and nothing but blank lines after line 85.
// That is what tells a configuration from a measurement, a firmware image or
// any other file. Everything else is read by its own rule, whatever it holds:
// a flag line is unchecked only when it is exactly " 0 ", a type line that
// names no entry of its way's list leaves the list's default, and the value
// lines are texts the boxes show as they are and check only when they are
// used. Nothing when the lines are a configuration.
std::optional<FileProblem> checkConfigurationLines(const std::vector<std::string>& lines);

// --- File commands (the dialogs are the caller's: a path arrives here) -------

enum class OpenResult { Opened, Refused };

// Reads the 85 lines of a configuration into the window as Open does (steps 4
// to 10): configuration texts, flags, type lists, the six way blocks, width
// and layout. The lines must have passed checkConfigurationLines: anything
// shorter leaves the window as it was.
void readLinesIntoWindow(Window& w, const std::vector<std::string>& lines, Effects& fx);

// Open: the file is read and checked whole; a configuration becomes the
// window's content, `path` (a full path) the current file, and the caption
// and the Save item follow. Anything else is refused with "Error reading
// PATH: " and the reason, and the window stays exactly as it was.
OpenResult fileOpen(Window& w, const std::string& path, Effects& fx);
// The same Open, with the file already read by readConfigurationSource (the
// command-line tool reads it itself, since a stream can be read only once).
OpenResult fileOpen(Window& w, const std::string& path, const SourceBytes& source, Effects& fx);
// The message that refuses a file: "Error reading PATH: REASON".
Message fileRefusedMessage(const std::string& path, const std::string& reason);

// Save as: `path` becomes the current file, then the window is written there.
// A failure shows "Error accessing " + the path.
bool fileSaveAs(Window& w, const std::string& path, Effects& fx,
                NonRegularTarget nonRegular = NonRegularTarget::Refuse);

// Save: writes to the current file. Returns false without writing when there
// is no current file (the caller runs Save as); a failure shows
// "Error accessing " + the file name and also returns false.
enum class SaveResult { Saved, NeedsSaveAs, Failed };
SaveResult fileSave(Window& w, Effects& fx, NonRegularTarget nonRegular = NonRegularTarget::Refuse);

// New: forgets the file and runs the start-up sequence again.
void fileNew(Window& w, Effects& fx);

}  // namespace velkaron
