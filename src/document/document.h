// The document the window edits: the configuration (the window's panels and
// its general configuration), the file it belongs to, the drivers of its
// ways with their offsets and wiring, and the undo history over all of it.
//
// Two facts are kept apart: whether the document has changed since it was
// last saved (its file lines or its drivers differ from what the files
// hold), and whether it holds a configuration read from the crossover that
// has not been saved since. The caption's "*" shows either; the question
// before it would be lost names the one that is true.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/configuration_files.h"
#include "document/history.h"
#include "files/vkd.h"
#include "model/controls.h"
#include "model/effects.h"
#include "plots/drivers.h"

namespace velkaron {

class Document {
public:
    // A fresh window (defaults, start-up sequence run), no file, no driver.
    explicit Document(Effects& fx);
    // An existing window as a document of its own file, taken as saved.
    explicit Document(Window window);

    Window& window() { return window_; }
    const Window& window() const { return window_; }
    const DriverAssignments& drivers() const { return drivers_; }

    // --- The two facts ------------------------------------------------------
    bool changedSinceSaved() const;
    bool readFromCrossover() const;
    bool unsaved() const { return changedSinceSaved() || readFromCrossover(); }
    // The caption as the window shows it: "*" after it while unsaved.
    std::string shownCaption() const;
    // The file's name without its folder, "noname.vkd" when there is none.
    std::string name() const;
    // The question before unsaved work would be lost: "Save the configuration
    // read from the crossover into NAME?" while the document holds a download
    // not saved since, else "Save changes to NAME?".
    std::string discardQuestion() const;

    // --- File commands (the dialogs are the caller's) -------------------------
    // Open: a configuration file becomes the document, with the drivers of
    // its side file (a side file that cannot be read leaves the drivers and
    // the protected ways unknown, and says why in sideFileProblem()).
    // Anything that is not a configuration is refused with the reason, and
    // the document stays exactly as it was: values, file, marks, undo.
    OpenResult open(const std::string& path, const SourceBytes& source, Effects& fx);
    OpenResult open(const std::string& path, Effects& fx);
    // Why the side file of the document's file could not be read: then the
    // drivers and the protected ways are not known (every send asks), until
    // drivers are chosen. Undo and redo bring it back with the drivers.
    const std::optional<std::string>& sideFileProblem() const { return sideProblem_; }
    // What the document says of its drivers, as its side file keeps them.
    SideFile sideFile() const;
    // Save as and Save write the configuration and its side file
    // (document/configuration_files.h). Save without a file needs Save as
    // (the caller's dialog).
    bool saveAs(const std::string& path, Effects& fx);
    SaveResult save(Effects& fx);
    // What becomes of a target that is not a regular file (the window
    // refuses it; the command-line tool writes into its -o in place).
    NonRegularTarget nonRegularTarget = NonRegularTarget::Refuse;
    // New: no file, no driver, the start-up sequence again.
    void renew(Effects& fx);
    // The window now holds the crossover's configuration (a download into it
    // has just loaded it): one step, and not saved until it is.
    void downloaded();

    // A preset switched to (readback/presets.h): `preset` is the window as
    // the crossover now holds it, opened from its file, with its side file
    // as read (unreadable: drivers and protection unknown, as after an
    // Open). The preset's file becomes the document's, taken as saved,
    // so that the next switch asks nothing; one undo step "Preset NAME",
    // whose undo brings back the file and drivers before it (nothing sent).
    void tookPreset(const std::string& name, Window preset, const SideFile& side);

    // --- Drivers --------------------------------------------------------------
    // The drivers chosen in the Drivers dialog (one undo step, "Drivers");
    // nothing when they are the same.
    void chooseDrivers(const DriverAssignments& drivers);

    // --- Undo -----------------------------------------------------------------
    // One step named `what` for whatever changed since the last step. True
    // when there was a change.
    bool record(const std::string& what);
    // Typing not yet confirmed becomes a step of its own ("Typing in Way A
    // Left"), so that the next step holds only the next change.
    bool settleTyping();
    // True while the document holds typing not recorded as a step.
    bool typingPending() const;
    // True when all such typing is in `way` (in its box `box` alone, when
    // given): what Enter in that box or the way's Apply confirms, so that it
    // joins their step instead of making one of its own.
    bool typingOnlyIn(Way way, Control WayPanel::*box = nullptr) const;
    bool canUndo() const { return history_.canUndo() || typingPending(); }
    // Typing since the last step would be lost by a redo: none is offered.
    bool canRedo() const { return history_.canRedo() && !typingPending(); }
    // "Typing in Way A Left", "Design of Way A Left"...; "" when none.
    std::string undoName() const;
    std::string redoName() const { return history_.redoName(); }
    // Brings the document back to the state before the last step (typing
    // first), or after it for redo. The width follows the channels, the plots
    // are redrawn while shown; nothing is sent. False when there was nothing.
    bool undo(Effects& fx);
    bool redo(Effects& fx);

private:
    DocumentState state() const;
    void apply(const DocumentState& to, bool withFile, Effects& fx);
    // The files hold the document as it is now.
    void markSaved();
    // The name of typing pending: the way it is in.
    std::string typingName() const;

    Window window_;
    DriverAssignments drivers_{};
    Origin origin_;
    SavedState saved_;
    unsigned nextOrigin_ = 1;
    std::optional<std::string> sideProblem_;
    // The configuration whose side file could not be read: saving it again
    // leaves that file as it is (it may be repaired by hand), a save
    // elsewhere carries it along.
    std::string unreadableSide_;
    History history_;
};

}  // namespace velkaron
