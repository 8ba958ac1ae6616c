// Undo and redo of what the user changes in the document: a value typed and
// confirmed, a type or configuration choice, a check box, a design, the
// drivers, an Open, a download, New. Each step keeps the document as it was
// before, so undo brings back exactly that state; it changes the document
// only and never sends anything to the crossover.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/controls.h"
#include "plots/drivers.h"

namespace velkaron {

// Where a document's content came from: an Open, a New or the start (a
// file's content), or a download from the crossover. Each gets a number of
// its own, so that "read from the crossover and not saved since" can be told
// after any undo.
struct Origin {
    unsigned id = 0;
    bool download = false;
    bool operator==(const Origin&) const = default;
};

// What a file (and its side file) held as last read or written.
struct SavedState {
    std::vector<std::string> lines;  // the 85 lines
    DriverAssignments drivers{};     // as the side file keeps them
    Origin origin;                   // the content that was saved
    bool operator==(const SavedState&) const = default;
};

// What undo brings back: the six way panels, the general configuration and
// the drivers, with where that content came from; and the file it belongs
// to, which comes back only with the steps that change the file (Open, New).
struct DocumentState {
    std::array<WayPanel, 6> ways;
    ConfigDialog config;  // whether the dialog shows is no content: always false here
    DriverAssignments drivers{};
    // Why the side file could not be read (the drivers and the protected
    // ways are then unknown), and whose side file that is: they come back
    // with the drivers, so that an undo never forgets an unreadable file.
    std::optional<std::string> sideProblem;
    std::string sideUnreadableOf;
    Origin origin;
    // The file.
    std::string filename;
    bool saveEnabled = false;
    SavedState saved;

    // The same content: what a step records (the file's part is not
    // content; neither is where it came from).
    bool sameContent(const DocumentState& other) const {
        return ways == other.ways && config == other.config && drivers == other.drivers;
    }
};

class History {
public:
    // Steps beyond this many are forgotten, oldest first.
    explicit History(std::size_t limit = 200) : limit_(limit) {}

    // Forgets every step; `now` is where they start.
    void reset(const DocumentState& now);
    // One step named `what` ("Design of Way A Left") for what changed since
    // the last step, from `now`; nothing when nothing did. `changesFile`: the
    // step replaces the file the document belongs to (Open, New), so undo and
    // redo of it bring back the file as well. Redo is forgotten.
    bool record(const DocumentState& now, const std::string& what, bool changesFile = false);
    // The last step's state follows a change that is no step (a save, a
    // new file name): undo then starts from it.
    void follow(const DocumentState& now) { current_ = now; }
    // The state of the last step.
    const DocumentState& current() const { return current_; }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The names of the steps undo and redo would take, "" when none.
    std::string undoName() const { return undo_.empty() ? std::string() : undo_.back().what; }
    std::string redoName() const { return redo_.empty() ? std::string() : redo_.back().what; }

    // The state before the last step (after it, for redo), and whether that
    // step changed the file; `now` is kept for the way back. False when
    // there is no step.
    bool undo(const DocumentState& now, DocumentState& to, bool& changesFile);
    bool redo(const DocumentState& now, DocumentState& to, bool& changesFile);

private:
    struct Step {
        std::string what;
        bool changesFile = false;
        DocumentState state;  // the state the step returns to
    };

    std::size_t limit_;
    std::vector<Step> undo_, redo_;
    DocumentState current_;
};

}  // namespace velkaron
