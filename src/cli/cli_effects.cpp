/*
 * Gives velkaron-cli the window's effects and file handling. Messages go to standard error and are
 * counted, so openWindow and openDocument can tell that an Open said something by comparing the
 * count before and after it. FILE is read once into memory and handed to the Open together with
 * its absolute path. Output goes either to standard output or through the configuration writer,
 * which also writes the side file. Every failure becomes a message through notify and a false or
 * kFailed for the caller.
 */
#include "cli/cli_effects.h"

#include <filesystem>
#include <iostream>
#include <string_view>

#include "document/configuration_files.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "model/utf8_path.h"

namespace velkaron::cli {

void CliEffects::notify(const Message& message) {
    // The count only ever rises, so a caller compares a snapshot with it to see whether messages
    // came in between.
    ++messageCount;
    std::cerr << message.title << ": " << message.text << '\n';
}

namespace {

// FILE read once (a pipe has nothing left for a second reading), as a full
// path; nothing when it cannot be read, said in one line.
std::optional<std::pair<std::string, SourceBytes>> readFile(const std::string& file, int& status) {
    std::string path = file;
    // "-" is standard input, not a file of that name.
    if (path != "-") {
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(pathFromUtf8(path), ec);
        // When the path cannot be made absolute, the text as given is kept and read.
        if (!ec) path = utf8FromPath(full.lexically_normal());
    }
    SourceBytes source = readConfigurationSource(path, Sources::FilesAndStreams);
    // Only CannotRead stops here; a source that is read but is no configuration is left for the
    // Open to refuse with its own message.
    if (source.result == SourceResult::CannotRead) {
        std::cerr << "cannot read " << file << '\n';
        status = kFailed;
        return std::nullopt;
    }
    return std::pair{path, std::move(source)};
}

}  // namespace

std::optional<Window> openWindow(const std::optional<std::string>& file, CliEffects& fx, int& status) {
    status = kOk;
    Window w = freshWindow(fx);
    if (!file) return w;
    const auto read = readFile(*file, status);
    if (!read) return std::nullopt;
    const int before = fx.messageCount;
    if (fileOpen(w, read->first, read->second, fx) != OpenResult::Opened) {
        status = kFailed;
        return std::nullopt;
    }
    // A file that opens but makes the window say anything, such as a warning, still gives the
    // window, with status kFailed.
    if (fx.messageCount != before) status = kFailed;
    return w;
}

std::optional<Document> openDocument(const std::optional<std::string>& file, CliEffects& fx, int& status) {
    status = kOk;
    Document document(fx);
    if (!file) return document;
    const auto read = readFile(*file, status);
    if (!read) return std::nullopt;
    const int before = fx.messageCount;
    if (document.open(read->first, read->second, fx) != OpenResult::Opened) {
        status = kFailed;
        return std::nullopt;
    }
    if (fx.messageCount != before) status = kFailed;
    return document;
}

bool writeOutput(const std::string& out, const std::string& bytes, CliEffects& fx) {
    std::string error;
    if (out == "-") {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        // The flush makes buffered write errors show in the stream state tested here.
        if (std::cout) return true;
        error = "standard output cannot be written";
    } else if (writeFileReplacing(out, bytes, error, NonRegularTarget::WriteInPlace)) {
        return true;
    }
    fx.notify({"Error accessing " + out + (error.empty() ? "" : ": " + error), "Error", Icon::Warning});
    return false;
}

bool saveConfiguration(const Window& w, const SideFile& side, const std::string& out, CliEffects& fx) {
    return saveConfigurationBytes(joinVkdLines(windowToLines(w)), side, out, fx);
}

bool saveConfigurationBytes(const std::string& bytes, const SideFile& side, const std::string& out, CliEffects& fx) {
    // Standard output gets the configuration bytes alone; no side file is written for "-".
    if (out == "-") return writeOutput(out, bytes, fx);
    const ConfigurationWrite written = writeConfiguration(out, bytes, side, NonRegularTarget::WriteInPlace);
    // Either part failing is a failure, even when the configuration itself was written.
    if (written.configurationWritten && written.sideFileWritten) return true;
    // As every -o failure: the file and the system's reason.
    fx.notify({written.failedPath.empty() || written.reason.empty()
                   ? written.message
                   : "Error accessing " + written.failedPath + ": " + written.reason,
               "Error", Icon::Warning});
    return false;
}

bool saveDocument(const Document& document, const std::string& out, CliEffects& fx) {
    return saveConfiguration(document.window(), document.sideFile(), out, fx);
}

bool wantsHelp(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

}  // namespace velkaron::cli
