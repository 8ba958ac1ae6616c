// Undo and redo of what the user changes in the window: a value typed and
// confirmed, a type or configuration choice, a check box, a design, an Open,
// a download, New. Each step keeps the window's content as it was before, so
// undo brings back exactly that state; it changes the window only and never
// sends anything to the crossover.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

// What undo brings back: the six way panels, the general configuration and
// the file they belong to (its name, the caption, the Save item), not which
// windows are shown nor the port.
struct WindowContent {
    std::array<WayPanel, 6> ways;
    ConfigDialog config;
    std::string filename;
    std::string caption;
    std::string captionPort;  // the port chosen when the state was taken
    bool saveEnabled = false;
    // What the file held at the last save before this state, whether the
    // window held a download not saved since, and which save that was.
    std::vector<std::string> savedLines;
    bool downloaded = false;
    unsigned savedGeneration = 0;
};
WindowContent contentOf(const Window& w);

// What a step of undo or redo changed in the window.
struct Restored {
    bool done = false;
    std::array<bool, 6> ways{};  // the way panels that changed (LA ... RC)
    bool config = false;         // the general configuration changed
};

class History {
public:
    // Steps beyond this many are forgotten, oldest first.
    explicit History(std::size_t limit = 200) : limit_(limit) {}

    // Forgets every step; the window as it is now is where they start.
    void reset(const Window& w);
    // One step named `what` ("Design of Way A Left") for whatever changed
    // since the last step; nothing when nothing did. Redo is forgotten.
    bool record(const Window& w, const std::string& what);
    // True when the window has changed since the last step (typing not yet
    // confirmed).
    bool pending(const Window& w) const;

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The names of the steps undo and redo would take, "" when none.
    std::string undoName() const { return undo_.empty() ? std::string() : undo_.back().what; }
    std::string redoName() const { return redo_.empty() ? std::string() : redo_.back().what; }

    // Brings the window back to the state before the last step (after it, for
    // redo). The width follows the channels, the plots are redrawn while
    // shown; nothing is sent.
    Restored undo(Window& w, Effects& fx);
    Restored redo(Window& w, Effects& fx);

private:
    struct Step {
        std::string what;
        WindowContent state;  // the state the step returns to
    };
    Restored restore(Window& w, const WindowContent& state, Effects& fx);

    std::size_t limit_;
    std::vector<Step> undo_, redo_;
    WindowContent current_;
};

}  // namespace velkaron
