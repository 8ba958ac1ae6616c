#include "files/unsaved.h"

#include <filesystem>

#include "files/vkd.h"

namespace velkaron {

void markSaved(Window& w) {
    w.savedLines = windowToLines(w);
    w.changedSinceSaved = false;
    ++w.savedGeneration;
}

void markChanged(Window& w) {
    w.changedSinceSaved = true;
}

bool hasUnsavedChanges(const Window& w) {
    return w.changedSinceSaved || windowToLines(w) != w.savedLines;
}

std::string shownCaption(const Window& w) {
    return hasUnsavedChanges(w) ? w.caption + "*" : w.caption;
}

std::string documentName(const Window& w) {
    if (w.filename.empty()) return "noname.vkd";
    const std::string name = std::filesystem::path(w.filename).filename().string();
    return name.empty() ? w.filename : name;
}

bool mayDiscardChanges(Window& w, UnsavedChangesPrompt& prompt) {
    if (!hasUnsavedChanges(w)) return true;
    // After a download the window holds the crossover's configuration, not
    // the user's edits of the file: the question says what would be written
    // over the file.
    const std::string question = w.changedSinceSaved
                                     ? "Save the configuration read from the crossover into " + documentName(w) + "?"
                                     : "Save changes to " + documentName(w) + "?";
    switch (prompt.ask(question)) {
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            return false;
        case SaveChoice::Save:
            break;
    }
    return prompt.save(w) && !hasUnsavedChanges(w);
}

}  // namespace velkaron
