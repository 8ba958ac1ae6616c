#include "cli/cli_effects.h"

#include <filesystem>
#include <iostream>
#include <string_view>

#include "files/vkd.h"
#include "model/reactions.h"

namespace velkaron::cli {

void CliEffects::notify(const Message& message) {
    ++messageCount;
    std::cerr << message.title << ": " << message.text << '\n';
}

std::optional<Window> openWindow(const std::optional<std::string>& file, CliEffects& fx, int& status) {
    status = kOk;
    Window w = freshWindow(fx);
    if (!file) return w;
    std::error_code ec;
    std::string path = std::filesystem::absolute(*file, ec).lexically_normal().string();
    if (ec) path = *file;
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        std::cerr << "cannot read " << *file << '\n';
        status = kFailed;
        return std::nullopt;
    }
    const int before = fx.messageCount;
    fileOpen(w, path, fx);
    if (fx.messageCount != before) status = kFailed;
    return w;
}

bool wantsHelp(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

}  // namespace velkaron::cli
