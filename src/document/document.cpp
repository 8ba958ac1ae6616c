#include "document/document.h"

#include <filesystem>

#include "model/reactions.h"
#include "model/translation.h"
#include "model/utf8_path.h"

namespace velkaron {

Document::Document(Effects& fx) : window_(freshWindow(fx)) {
    origin_ = {nextOrigin_++, false};
    markSaved();
    history_.reset(state());
}

bool Document::changedSinceSaved() const {
    return windowToLines(window_) != saved_.lines || keptDrivers(window_, drivers_) != saved_.drivers;
}

bool Document::readFromCrossover() const {
    return origin_.download && !(saved_.origin == origin_);
}

std::string Document::shownCaption() const {
    return unsaved() ? window_.caption + "*" : window_.caption;
}

std::string Document::name() const {
    if (window_.filename.empty()) return "noname.vkd";
    const std::string name = utf8FromPath(pathFromUtf8(window_.filename).filename());
    return name.empty() ? window_.filename : name;
}

std::string Document::discardQuestion() const {
    // After a download the window holds the crossover's configuration, not
    // the user's edits of the file: the question says what would be written
    // over the file.
    return fillText(readFromCrossover() ? trText("Files", "Save the configuration read from the crossover into %1?")
                                        : trText("Files", "Save changes to %1?"),
                    {name()});
}

OpenResult Document::open(const std::string& path, const SourceBytes& source, Effects& fx) {
    Window opened = window_;
    if (fileOpen(opened, path, source, fx) != OpenResult::Opened) return OpenResult::Refused;
    // Typing not confirmed before the Open stays a step of its own.
    settleTyping();
    const SideFile side = readSideFile(path);
    sideProblem_ = side.problem;
    unreadableSide_ = side.unreadableOf;
    window_ = std::move(opened);
    drivers_ = side.drivers;
    origin_ = {nextOrigin_++, false};
    markSaved();
    history_.record(state(), trText("History", "Open"), true);
    return OpenResult::Opened;
}

OpenResult Document::open(const std::string& path, Effects& fx) {
    return open(path, readConfigurationSource(path, Sources::RegularFiles), fx);
}

SideFile Document::sideFile() const {
    SideFile side;
    side.drivers = keptDrivers(window_, drivers_);
    side.problem = sideProblem_;
    side.unreadableOf = sideProblem_ ? unreadableSide_ : std::string();
    return side;
}

bool Document::saveAs(const std::string& path, Effects& fx) {
    // The file is the document's from now on, even when it cannot be written.
    window_.filename = path;
    window_.saveEnabled = true;
    window_.caption = windowCaption(window_.serial.comports.text, path);
    const ConfigurationWrite written =
        writeConfiguration(path, joinVkdLines(windowToLines(window_)), sideFile(), nonRegularTarget);
    if (!written.configurationWritten) {
        fx.notify({written.message, VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning});
        history_.follow(state());
        return false;
    }
    markSaved();
    // An unreadable side file carried along now stands beside this file.
    if (written.carried) unreadableSide_ = path;
    if (!written.sideFileWritten) {
        // The configuration is in its file; its drivers are not.
        saved_.drivers = {};
        if (sideProblem_) saved_.lines.clear();  // "*": the drivers are still to be saved
        fx.notify({written.message, VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning});
    }
    history_.follow(state());
    return true;
}

SaveResult Document::save(Effects& fx) {
    if (window_.filename.empty()) return SaveResult::NeedsSaveAs;
    return saveAs(window_.filename, fx) ? SaveResult::Saved : SaveResult::Failed;
}

void Document::renew(Effects& fx) {
    settleTyping();
    fileNew(window_, fx);
    drivers_ = {};
    sideProblem_.reset();
    unreadableSide_.clear();
    origin_ = {nextOrigin_++, false};
    markSaved();
    history_.record(state(), trText("History", "New"), true);
}

void Document::downloaded() {
    origin_ = {nextOrigin_++, true};
    history_.record(state(), trText("History", "Download"));
}

void Document::tookPreset(const std::string& name, Window preset, const SideFile& side) {
    // Typing not confirmed before the switch stays a step of its own.
    settleTyping();
    window_ = std::move(preset);
    drivers_ = side.drivers;
    sideProblem_ = side.problem;
    unreadableSide_ = side.problem ? (side.unreadableOf.empty() ? window_.filename : side.unreadableOf) : std::string();
    origin_ = {nextOrigin_++, false};
    // The values the hardware realizes may differ from the file's by a
    // rounding; they are what the crossover holds, and a switch back and
    // forth must not ask about unsaved work each time.
    markSaved();
    history_.record(state(), fillText(trText("History", "Preset %1"), {name}), true);
}

void Document::chooseDrivers(const DriverAssignments& drivers) {
    if (drivers == drivers_) return;
    settleTyping();
    drivers_ = drivers;
    // The user has said what the drivers are: they are known from now on.
    sideProblem_.reset();
    history_.record(state(), trText("History", "Drivers"));
}

bool Document::record(const std::string& what) {
    return history_.record(state(), what);
}

bool Document::typingPending() const {
    // Asked at every keystroke: compared in place, without a copy of the state.
    const DocumentState& last = history_.current();
    if (!(window_.ways == last.ways) || drivers_ != last.drivers) return true;
    ConfigDialog config = window_.config;
    config.shown = false;
    return !(config == last.config);
}

bool Document::typingOnlyIn(Way way, Control WayPanel::*box) const {
    const DocumentState& last = history_.current();
    DocumentState now = state();
    WayPanel& typed = now.ways[static_cast<std::size_t>(way)];
    const WayPanel& before = last.ways[static_cast<std::size_t>(way)];
    if (box)
        (typed.*box).text = (before.*box).text;
    else
        typed = before;
    return now.sameContent(last);
}

std::string Document::typingName() const {
    const DocumentState& last = history_.current();
    for (Way way : kAllWays)
        if (!(window_.way(way) == last.ways[static_cast<std::size_t>(way)]))
            return fillText(trText("History", "Typing in %1"), {trText("Panels", wayTitle(way).c_str())});
    return trText("History", "Typing");
}

bool Document::settleTyping() {
    if (!typingPending()) return false;
    return history_.record(state(), typingName());
}

std::string Document::undoName() const {
    return typingPending() ? typingName() : history_.undoName();
}

bool Document::undo(Effects& fx) {
    settleTyping();
    DocumentState to;
    bool withFile = false;
    if (!history_.undo(state(), to, withFile)) return false;
    apply(to, withFile, fx);
    return true;
}

bool Document::redo(Effects& fx) {
    // Typing since the last step would be lost: it is a step of its own, and
    // a new step forgets what could be redone.
    if (settleTyping()) return false;
    DocumentState to;
    bool withFile = false;
    if (!history_.redo(state(), to, withFile)) return false;
    apply(to, withFile, fx);
    return true;
}

DocumentState Document::state() const {
    DocumentState s;
    s.ways = window_.ways;
    s.config = window_.config;
    s.config.shown = false;
    s.drivers = drivers_;
    s.sideProblem = sideProblem_;
    s.sideUnreadableOf = unreadableSide_;
    s.origin = origin_;
    s.filename = window_.filename;
    s.saveEnabled = window_.saveEnabled;
    s.saved = saved_;
    return s;
}

void Document::apply(const DocumentState& to, bool withFile, Effects& fx) {
    window_.ways = to.ways;
    const bool shown = window_.config.shown;
    window_.config = to.config;
    window_.config.shown = shown;
    drivers_ = to.drivers;
    sideProblem_ = to.sideProblem;
    unreadableSide_ = to.sideUnreadableOf;
    origin_ = to.origin;
    if (withFile) {
        // The step replaced the file (Open, New): its file comes back with
        // what that file held, so that Save writes it where it belongs.
        window_.filename = to.filename;
        window_.saveEnabled = to.saveEnabled;
        saved_ = to.saved;
    }
    window_.caption = windowCaption(window_.serial.comports.text, window_.filename);
    applyWidthRule(window_);
    if (window_.plotsChecked) fx.refreshPlots(window_);
    history_.follow(state());
}

void Document::markSaved() {
    saved_ = {windowToLines(window_), keptDrivers(window_, drivers_), origin_};
}

}  // namespace velkaron
