#include "model/history.h"

#include "model/reactions.h"

namespace velkaron {

WindowContent contentOf(const Window& w) {
    WindowContent c;
    c.ways = w.ways;
    c.config = w.config;
    c.config.shown = false;  // whether the dialog shows is not content
    c.filename = w.filename;
    c.caption = w.caption;
    c.captionPort = w.serial.comports.text;
    c.saveEnabled = w.saveEnabled;
    c.savedLines = w.savedLines;
    c.downloaded = w.changedSinceSaved;
    c.savedGeneration = w.savedGeneration;
    return c;
}

namespace {

// What the user changed: the design and the file it belongs to. A save (and
// with it the end of a download's mark) or a new port in the caption is no
// change of its own.
bool sameDesign(const WindowContent& a, const WindowContent& b) {
    return a.ways == b.ways && a.config == b.config && a.filename == b.filename;
}

}  // namespace

void History::reset(const Window& w) {
    undo_.clear();
    redo_.clear();
    current_ = contentOf(w);
}

bool History::pending(const Window& w) const {
    return !sameDesign(contentOf(w), current_);
}

bool History::record(const Window& w, const std::string& what) {
    WindowContent now = contentOf(w);
    if (sameDesign(now, current_)) {
        current_ = std::move(now);  // a save since: keep its mark
        return false;
    }
    undo_.push_back({what, std::move(current_)});
    if (undo_.size() > limit_) undo_.erase(undo_.begin());
    redo_.clear();
    current_ = std::move(now);
    return true;
}

Restored History::undo(Window& w, Effects& fx) {
    // Typing not yet confirmed is a step of its own, undone first.
    if (pending(w)) record(w, "Typing");
    if (undo_.empty()) return {};
    Step step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back({step.what, contentOf(w)});
    return restore(w, step.state, fx);
}

Restored History::redo(Window& w, Effects& fx) {
    if (redo_.empty()) return {};
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({step.what, contentOf(w)});
    return restore(w, step.state, fx);
}

Restored History::restore(Window& w, const WindowContent& state, Effects& fx) {
    Restored r;
    r.done = true;
    for (Way way : kAllWays)
        r.ways[static_cast<std::size_t>(way)] = !(w.way(way) == state.ways[static_cast<std::size_t>(way)]);
    const bool shown = w.config.shown;
    ConfigDialog config = state.config;
    config.shown = shown;
    r.config = !(w.config == config);

    w.ways = state.ways;
    w.config = config;
    if (state.savedGeneration == w.savedGeneration || state.filename != w.filename || state.filename.empty()) {
        // No save since the state was taken, or the state belongs to another
        // file (or to none): it comes back whole, with what its file held.
        w.filename = state.filename;
        w.saveEnabled = state.saveEnabled;
        w.caption = state.caption;
        w.savedLines = state.savedLines;
        w.changedSinceSaved = state.downloaded;
    } else {
        // The same file, saved since: what it holds now decides.
        w.changedSinceSaved = false;
    }
    // The caption names the port chosen now.
    if (state.captionPort != w.serial.comports.text && w.caption == state.caption &&
        w.caption.rfind("Velkaron Configurator - ", 0) == 0)
        w.caption = windowCaption(w.serial.comports.text, w.filename);
    applyWidthRule(w);
    if (w.plotsChecked) fx.refreshPlots(w);
    current_ = contentOf(w);
    return r;
}

}  // namespace velkaron
