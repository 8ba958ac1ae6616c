// Unsaved changes: whether the window differs from the file last opened or
// saved, the "*" that the caption shows for it, and the question asked
// before New, Open or Exit would throw such changes away.
#pragma once

#include <string>

#include "model/controls.h"

namespace velkaron {

// The window as it is now is what its file holds (after Open, Save, Save as,
// New and at start-up).
void markSaved(Window& w);
// The window has changed although its file lines may not show it: a
// configuration downloaded from the device calls this.
void markChanged(Window& w);
// True while the window holds something its file does not: any value, type,
// check or setting that Save would write differently, or a marked change.
bool hasUnsavedChanges(const Window& w);

// The caption as the window shows it: "*" after the file name while there
// are unsaved changes.
std::string shownCaption(const Window& w);
// The file's name without its folder, "noname.vkd" when there is none.
std::string documentName(const Window& w);

enum class SaveChoice { Save, Discard, Cancel };

// What the window provides to the question before changes are lost.
class UnsavedChangesPrompt {
public:
    virtual ~UnsavedChangesPrompt() = default;
    // A box with the text, and the buttons Save, Discard and Cancel.
    virtual SaveChoice ask(const std::string& text) = 0;
    // Saves as the File menu's Save does (Save as when there is no file);
    // false when nothing was written (the dialog was cancelled, or writing
    // failed and said so).
    virtual bool save(Window& w) = 0;
};

// Before New, Open, Exit or closing the window: with unsaved changes, asks
// "Save changes to NAME?", or "Save the configuration read from the
// crossover into NAME?" while the window holds a download not saved since.
// True when the command may go on: nothing was
// unsaved, the user chose Discard, or chose Save and the window was saved.
// False after Cancel or a save that did not happen; the window is then as
// it was.
bool mayDiscardChanges(Window& w, UnsavedChangesPrompt& prompt);

}  // namespace velkaron
