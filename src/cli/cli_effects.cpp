#include "cli/cli_effects.h"

#include <filesystem>
#include <iostream>
#include <string_view>

#include "files/vkd.h"
#include "model/reactions.h"
#include "model/utf8_path.h"

namespace velkaron::cli {

void CliEffects::notify(const Message& message) {
    ++messageCount;
    std::cerr << message.title << ": " << message.text << '\n';
}

std::optional<Window> openWindow(const std::optional<std::string>& file, CliEffects& fx, int& status) {
    status = kOk;
    Window w = freshWindow(fx);
    if (!file) return w;
    std::string path = *file;
    // "-" is standard input, not a file of that name.
    if (path != "-") {
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(pathFromUtf8(path), ec);
        if (!ec) path = utf8FromPath(full.lexically_normal());
    }
    // Read once: a pipe has nothing left for a second reading.
    const SourceBytes source = readConfigurationSource(path, Sources::FilesAndStreams);
    if (source.result == SourceResult::CannotRead) {
        std::cerr << "cannot read " << *file << '\n';
        status = kFailed;
        return std::nullopt;
    }
    const int before = fx.messageCount;
    fileOpen(w, path, source, fx);
    if (fx.messageCount != before) status = kFailed;
    return w;
}

bool writeOutput(const std::string& out, const std::string& bytes, CliEffects& fx) {
    std::string error;
    if (out == "-") {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        if (std::cout) return true;
        error = "standard output cannot be written";
    } else if (writeFileReplacing(out, bytes, error)) {
        return true;
    }
    fx.notify({"Error accessing " + out + (error.empty() ? "" : ": " + error), "Error", Icon::Warning});
    return false;
}

bool wantsHelp(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

}  // namespace velkaron::cli
