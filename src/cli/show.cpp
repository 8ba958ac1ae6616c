/*
 * Builds the JSON view of a window and runs the show command that prints it. windowJson writes the
 * caption, width and file name, then each configuration control through configJson, then one panel
 * per way, keyed by its way code, through controlJson. runShow accepts at most one file argument
 * and opens the window through openWindow with CliEffects. It prints the object indented by two
 * spaces and returns the status openWindow set.
 */
#include "cli/show.h"

#include <iostream>
#include <optional>
#include <string>

#include "cli/cli_effects.h"
#include "cli/commands.h"

namespace velkaron::cli {

namespace {

// The fields depend on the kind: combos give their text and only the count of their items, check
// boxes give caption and state, and frames, labels and buttons give their caption alone. Every
// kind then gets visible and enabled.
nlohmann::ordered_json controlJson(const Control& c, ControlKind kind) {
    nlohmann::ordered_json j;
    switch (kind) {
        case ControlKind::TextBox: j["text"] = c.text; break;
        case ControlKind::Combo:
            j["text"] = c.text;
            j["items"] = c.items.size();
            break;
        case ControlKind::Check:
            j["caption"] = c.caption;
            j["checked"] = c.checked;
            break;
        case ControlKind::Frame:
        case ControlKind::Label:
        case ControlKind::Button: j["caption"] = c.caption; break;
    }
    j["visible"] = c.visible;
    j["enabled"] = c.enabled;
    return j;
}

// The configuration lists its combos by text and its check boxes by state.
nlohmann::ordered_json configJson(const Control& c, ControlKind kind) {
    nlohmann::ordered_json j;
    if (kind == ControlKind::Check)
        j["checked"] = c.checked;
    else
        j["text"] = c.text;
    j["visible"] = c.visible;
    j["enabled"] = c.enabled;
    return j;
}

const char* const kUsageText =
    "usage: velkaron-cli show [FILE.vkd]\n"
    "Prints the state of a fresh window, after opening FILE when given, as one JSON object.\n"
    "FILE may be - (standard input) or a named pipe.\n";

}  // namespace

nlohmann::ordered_json windowJson(const Window& w) {
    nlohmann::ordered_json j;
    j["caption"] = w.caption;
    j["width"] = w.width;
    j["filename"] = w.filename;
    nlohmann::ordered_json config = nlohmann::ordered_json::object();
    // Each entry pairs a name with a pointer to a member of the configuration, so the loop reads
    // that control through w.config.*member.
    for (const ConfigControlInfo& info : configControls()) config[info.name] = configJson(w.config.*info.member, info.kind);
    j["config"] = std::move(config);
    nlohmann::ordered_json ways = nlohmann::ordered_json::object();
    for (Way way : kAllWays) {
        nlohmann::ordered_json panel = nlohmann::ordered_json::object();
        for (const PanelControlInfo& info : panelControls())
            panel[info.suffix] = controlJson(w.way(way).*info.member, info.kind);
        ways[std::string(wayCode(way))] = std::move(panel);
    }
    j["ways"] = std::move(ways);
    return j;
}

int runShow(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kUsageText;
        return kOk;
    }
    // A lone "-" is standard input, not an option.
    if (argc > 1 || (argc == 1 && argv[0][0] == '-' && argv[0][1] != '\0')) {
        std::cerr << kUsageText;
        return kUsage;
    }
    std::optional<std::string> file;
    if (argc == 1) file = argv[0];
    CliEffects fx;
    int status = kOk;
    const std::optional<Window> w = openWindow(file, fx, status);
    // On failure openWindow has already set status, and nothing is printed to standard output.
    if (!w) return status;
    // Texts from a file are bytes; anything that is not UTF-8 is shown replaced.
    std::cout << windowJson(*w).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return status;
}

}  // namespace velkaron::cli
