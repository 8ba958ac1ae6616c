#include "files/vkd.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "model/catalogue.h"
#include "model/layout.h"
#include "model/reactions.h"
#include "model/routing.h"
#include "model/utf8_path.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>
#include <system_error>
#endif

namespace velkaron {

std::string flagLine(bool checked) {
    return checked ? " 1 " : " 0 ";
}

bool readFlagLine(const std::string& line) {
    return line != " 0 ";
}

namespace {

void appendWayBlock(std::vector<std::string>& out, const WayPanel& p) {
    out.push_back(p.AllPassFrequencyText.text);
    out.push_back(p.LPFreqValue.text);
    out.push_back(p.HPFreqValue.text);
    out.push_back(p.SVF1FreqValue.text);
    out.push_back(p.SVF1QValue.text);
    out.push_back(p.SVF2FreqValue.text);
    out.push_back(p.SVF2QValue.text);
    out.push_back(p.FilterTypeCombo.text);
    out.push_back(flagLine(p.Notch1Check.checked));
    out.push_back(flagLine(p.Notch2Check.checked));
    out.push_back(p.GainValue.text);
    out.push_back(flagLine(p.InvertCheck.checked));
    out.push_back(flagLine(p.AllPassCheck.checked));
}

}  // namespace

std::vector<std::string> windowToLines(const Window& w) {
    std::vector<std::string> out;
    out.reserve(kVkdLineCount);
    const ConfigDialog& c = w.config;
    out.push_back(c.ConfMainInputCombo.text);
    out.push_back(c.ConfWayBInCombo.text);
    out.push_back(c.ConfWayCInCombo.text);
    out.push_back(c.ConfPathCombo.text);
    out.push_back(c.ConfRemoteSenseCombo.text);
    out.push_back(flagLine(c.GainLinkCheck.checked));
    out.push_back(flagLine(c.ConfLinkChannelsCheck.checked));
    const bool linked = channelsLinked(w);
    for (Way way : kAllWays) {
        const Way source = linked && sideOf(way) == 1 ? wayAt(0, letterOf(way)) : way;
        appendWayBlock(out, w.way(source));
    }
    return out;
}

std::string joinVkdLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;  // characters seen since the last line end
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            pending = false;
            if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            current += ch;
            pending = true;
        }
    }
    if (pending) lines.push_back(std::move(current));
    return lines;
}

bool readWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
    std::error_code ec;
    const std::filesystem::path file = pathFromUtf8(path);
    if (std::filesystem::is_directory(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.clear();
    char buffer[65536];
    while (bytes.size() < limit && in) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return !in.bad();
}

namespace {

bool readStandardInput(std::string& bytes, std::size_t limit) {
#ifdef _WIN32
    // Text mode would end the input at a Ctrl+Z and drop the CRs.
    (void)_setmode(_fileno(stdin), _O_BINARY);
#endif
    bytes.clear();
    char buffer[65536];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        const std::size_t got = std::fread(buffer, 1, want, stdin);
        bytes.append(buffer, got);
        if (got < want) break;  // the end, or an error
    }
    return std::ferror(stdin) == 0;
}

}  // namespace

SourceBytes readConfigurationSource(const std::string& path, Sources sources, std::size_t limit) {
    namespace fs = std::filesystem;
    SourceBytes source;
    const bool streams = sources == Sources::FilesAndStreams;
    if (streams && (path == "-" || path == "/dev/stdin")) {
        source.result = readStandardInput(source.bytes, limit) ? SourceResult::Read : SourceResult::CannotRead;
        return source;
    }
    std::error_code ec;
    // status() follows links and opens nothing.
    switch (fs::status(pathFromUtf8(path), ec).type()) {
        case fs::file_type::regular:
            break;
        case fs::file_type::fifo:
            if (streams) break;
            source.result = SourceResult::Refused;
            return source;
        case fs::file_type::character:
        case fs::file_type::block:
        case fs::file_type::socket:
        case fs::file_type::unknown:
            source.result = SourceResult::Refused;
            return source;
        default:
            return source;  // missing, a folder, or out of reach
    }
    source.result = readWholeFile(path, source.bytes, limit) ? SourceResult::Read : SourceResult::CannotRead;
    return source;
}

#ifndef _WIN32
namespace {

bool writeInPlace(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (written == bytes.size() && closed) return true;
    error = std::strerror(written == bytes.size() ? errno : savedErrno);
    return false;
}

}  // namespace
#endif

#ifdef _WIN32

namespace {

std::string windowsErrorText(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

// True when a program has the file open without letting others delete or
// rename it (an editor, a spreadsheet, a backup tool): then nothing can
// replace it until that program lets go.
bool heldOpenElsewhere(const std::filesystem::path& file) {
    const HANDLE probe = ::CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return false;
    }
    const DWORD code = ::GetLastError();
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
}

// A new file beside the target, under a name that no other save (of this
// program or another copy of it) uses at the same time: CREATE_NEW refuses a
// name that exists, and the next name is tried.
HANDLE createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A short name of its own in the target's folder: the target's name
        // may be as long as the system allows.
        temp = target.parent_path() /
               (L".vk" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + L"-" +
                std::to_wstring(::GetTickCount64() % 100000) + L".tmp");
        const HANDLE file =
            ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// The new bytes go to a temporary file that is flushed to the disk, then take
// the target's place in one step (written through), so that the target is
// always either the old file or the new one, whole.
bool replaceOnWindows(const std::filesystem::path& target, const std::string& bytes, std::string& error) {
    std::filesystem::path temp;
    const HANDLE file = createTemporaryBeside(target, temp);
    if (file == INVALID_HANDLE_VALUE) {
        error = windowsErrorText(::GetLastError());
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD done = 0;
        ok = ::WriteFile(file, bytes.data() + written, chunk, &done, nullptr) != 0 && done > 0;
        written += done;
    }
    ok = ok && ::FlushFileBuffers(file) != 0;
    DWORD code = ok ? ERROR_SUCCESS : ::GetLastError();
    if (::CloseHandle(file) == 0 && ok) {
        ok = false;
        code = ::GetLastError();
    }
    if (ok && ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        ok = false;
        code = ::GetLastError();
        if (heldOpenElsewhere(target)) {
            ::DeleteFileW(temp.c_str());
            error = kHeldOpenReason;
            return false;
        }
    }
    if (!ok) {
        ::DeleteFileW(temp.c_str());
        error = windowsErrorText(code);
    }
    return ok;
}

}  // namespace

#endif

bool writeFileReplacing(const std::string& path, const std::string& bytes, std::string& error,
                        NonRegularTarget nonRegular, LinkTarget links) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = pathFromUtf8(path);
    const bool replaceLink = links == LinkTarget::ReplaceLink && fs::is_symlink(target, ec);
    // Replace the file a link points to, not the link (unless the link itself
    // is to be replaced: then nothing it points to is looked at).
    if (!replaceLink && fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    if (!replaceLink && fs::is_directory(target, ec)) {
        error = kFolderReason;
        return false;
    }
#ifndef _WIN32
    // A device, a FIFO or a terminal is written in place: a file renamed
    // over it would replace the node itself (/dev/null, for root).
    struct stat node {};
    const bool existed = !replaceLink && ::stat(target.c_str(), &node) == 0;
    if (existed && !S_ISREG(node.st_mode)) {
        if (nonRegular == NonRegularTarget::WriteInPlace) return writeInPlace(target.string(), bytes, error);
        error = kNotRegularReason;
        return false;
    }
    // The temporary name is short and of its own, in the target's folder:
    // the target's name may be as long as the system allows.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / ".vk-XXXXXX").string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Keep the permissions of the file being replaced; a new file (or one
    // that takes a link's place) gets the usual ones rather than mkstemp's
    // private 0600.
    if (existed) {
        (void)::fchmod(fd, node.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd, 0666 & ~mask);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    const int savedErrno = errno;
    if (::close(fd) != 0 || !ok) {
        error = std::strerror(ok ? errno : savedErrno);
        ::unlink(temp.c_str());
        return false;
    }
    // rename() replaces a link itself, never what it points to.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
#else
    (void)nonRegular;  // a console or a device is no file name a save dialog gives
    return replaceOnWindows(target, bytes, error);
#endif
}

std::string accessErrorText(const std::string& path, const std::string& error) {
    if (error == kHeldOpenReason || error == kNotRegularReason || error == kFolderReason)
        return fillText(trText("Files", "Error accessing %1: %2"), {path, trText("Files", error.c_str())});
    return fillText(trText("Files", "Error accessing %1"), {path});
}

std::string FileProblem::text() const {
    return line > 0 ? fillText(trText("Files", "line %1: %2"), {std::to_string(line), reason}) : reason;
}

Message fileRefusedMessage(const std::string& path, const std::string& reason) {
    return {fillText(trText("Files", "Error reading %1: %2"), {path, reason}), VK_TRANSLATE_NOOP("Panels", "Error"),
            Icon::Warning};
}

namespace {

// A line as the user reads it in a message: at most 40 characters, anything
// that is not plain text shown as "?".
std::string quoted(const std::string& line) {
    std::string out;
    for (char ch : line.substr(0, 40)) {
        const auto c = static_cast<unsigned char>(ch);
        out += (c < 0x20 || c == 0x7f || c >= 0x80) ? '?' : ch;
    }
    if (line.size() > 40) out += "...";
    return "\"" + out + "\"";
}

std::string choiceList(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0                  ? ""
                : i + 1 == items.size() ? trText("Files", " or ")
                                        : ", ") +
               items[i];  // the texts a file holds
    return out;
}

}  // namespace

std::optional<FileProblem> checkConfigurationLines(const std::vector<std::string>& lines) {
    static const Window defaults = makeDefaultWindow();
    const ConfigDialog& c = defaults.config;
    struct Choice {
        const Control* box;
        const char* what;
    };
    const Choice choices[] = {
        {&c.ConfMainInputCombo, VK_TRANSLATE_NOOP("Files", "%1 is not a main input (%2)")},
        {&c.ConfWayBInCombo, VK_TRANSLATE_NOOP("Files", "%1 is not an input to Way B (%2)")},
        {&c.ConfWayCInCombo, VK_TRANSLATE_NOOP("Files", "%1 is not an input to Way C (%2)")},
        {&c.ConfPathCombo, VK_TRANSLATE_NOOP("Files", "%1 is not a path (%2)")},
        {&c.ConfRemoteSenseCombo, VK_TRANSLATE_NOOP("Files", "%1 is not a remote on/off sense (%2)")}};
    if (lines.empty()) return FileProblem{0, trText("Files", "the file is empty")};
    // Control characters never stand in a file the configurator wrote: such
    // bytes are another kind of file.
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (char ch : lines[i])
            if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7f)
                return FileProblem{
                    static_cast<int>(i) + 1,
                    fillText(trText("Files", "%1 holds characters no configuration has"), {quoted(lines[i])})};
    for (std::size_t i = 0; i < static_cast<std::size_t>(kVkdLineCount); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (i >= lines.size())
            return FileProblem{number,
                               fillText(trText("Files", "the file ends after line %1; a configuration has %2 lines"),
                                        {std::to_string(i), std::to_string(kVkdLineCount)})};
        const std::string& line = lines[i];
        // The five choices tell a configuration from other text files; the
        // flag lines, the type lines and the values are read by their own
        // rules whatever they hold.
        if (i < 5 && choices[i].box->indexOf(line) < 0)
            return FileProblem{
                number, fillText(trText("Files", choices[i].what), {quoted(line), choiceList(choices[i].box->items)})};
    }
    for (std::size_t i = kVkdLineCount; i < lines.size(); ++i)
        if (lines[i].find_first_not_of(" \t") != std::string::npos)
            return FileProblem{static_cast<int>(i) + 1,
                               fillText(trText("Files", "the file goes on after the configuration's %1 lines"),
                                        {std::to_string(kVkdLineCount)})};
    return std::nullopt;
}

void readLinesIntoWindow(Window& w, const std::vector<std::string>& lines, Effects& fx) {
    if (lines.size() < static_cast<std::size_t>(kVkdLineCount)) return;
    std::size_t next = 0;
    auto read = [&]() -> const std::string& { return lines[next++]; };
    ConfigDialog& c = w.config;
    for (Control* box :
         {&c.ConfMainInputCombo, &c.ConfWayBInCombo, &c.ConfWayCInCombo, &c.ConfPathCombo, &c.ConfRemoteSenseCombo})
        box->putText(read());
    setGainLink(w, readFlagLine(read()));
    c.ConfLinkChannelsCheck.checked = readFlagLine(read());

    Filter_Select_Update(w, fx);

    for (Way way : kAllWays) {
        WayPanel& p = w.way(way);
        for (Control* box : {&p.AllPassFrequencyText, &p.LPFreqValue, &p.HPFreqValue, &p.SVF1FreqValue, &p.SVF1QValue,
                             &p.SVF2FreqValue, &p.SVF2QValue})
            box->text = read();
        const int position = p.FilterTypeCombo.indexOf(read());
        if (position >= 0) selectFilterTypeAsRead(w, way, position, fx);
        setNotch1(w, way, readFlagLine(read()), fx);
        setNotch2(w, way, readFlagLine(read()), fx);
        p.GainValue.text = read();
        p.InvertCheck.checked = readFlagLine(read());
        setAllPass(w, way, readFlagLine(read()));
    }

    applyWidthRule(w);
    layOutPanels(w);
    // The plots follow what was opened, not only the last type chosen.
    if (w.plotsChecked) fx.refreshPlots(w);
}

OpenResult fileOpen(Window& w, const std::string& path, const SourceBytes& source, Effects& fx) {
    std::string reason;
    std::vector<std::string> lines;
    switch (source.result) {
        case SourceResult::Read:
            lines = splitLines(source.bytes);
            if (const std::optional<FileProblem> problem = checkConfigurationLines(lines)) reason = problem->text();
            break;
        case SourceResult::Refused:
            // Not a line of it can be read without waiting.
            reason = trText("Files", kNotRegularReason);
            break;
        case SourceResult::CannotRead:
            reason = trText("Files", "the file cannot be read");
            break;
    }
    if (!reason.empty()) {
        fx.notify(fileRefusedMessage(path, reason));
        return OpenResult::Refused;
    }
    // Read into a copy: the window changes only once the whole file is in.
    Window opened = w;
    opened.filename = path;
    opened.saveEnabled = true;
    opened.caption = windowCaption(opened.serial.comports.text, path);
    readLinesIntoWindow(opened, lines, fx);
    w = std::move(opened);
    return OpenResult::Opened;
}

OpenResult fileOpen(Window& w, const std::string& path, Effects& fx) {
    return fileOpen(w, path, readConfigurationSource(path, Sources::RegularFiles), fx);
}

namespace {

bool writeWindow(const Window& w, const std::string& path, Effects& fx, NonRegularTarget nonRegular) {
    std::string error;
    if (writeFileReplacing(path, joinVkdLines(windowToLines(w)), error, nonRegular)) return true;
    fx.notify({accessErrorText(path, error), VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning});
    return false;
}

}  // namespace

bool fileSaveAs(Window& w, const std::string& path, Effects& fx, NonRegularTarget nonRegular) {
    w.filename = path;
    w.saveEnabled = true;
    w.caption = windowCaption(w.serial.comports.text, path);
    return writeWindow(w, path, fx, nonRegular);
}

SaveResult fileSave(Window& w, Effects& fx, NonRegularTarget nonRegular) {
    if (w.filename.empty()) return SaveResult::NeedsSaveAs;
    if (!writeWindow(w, w.filename, fx, nonRegular)) return SaveResult::Failed;
    return SaveResult::Saved;
}

void fileNew(Window& w, Effects& fx) {
    w.filename.clear();
    w.saveEnabled = false;
    // A new design starts from the defaults in every box: a way kept
    // inverted or a gain kept cut from the file before would go out unseen.
    // The slope choices are the user's for as long as the window lives.
    const Window fresh = makeDefaultWindow();
    for (std::size_t i = 0; i < w.ways.size(); ++i) {
        std::string slopes = std::move(w.ways[i].slopes);
        w.ways[i] = fresh.ways[i];
        w.ways[i].slopes = std::move(slopes);
    }
    const bool configShown = w.config.shown;
    w.config = fresh.config;
    w.config.shown = configShown;
    startUp(w, fx);
    // The caption names the port in use, as every other caption does.
    w.caption = windowCaption(w.serial.comports.text, w.filename);
}

}  // namespace velkaron
