/*
 * Keeps two stacks of steps, each holding the state it returns to, and current_, the state after
 * the last step. record pushes the old current_ onto undo_ and clears redo_. undo and redo pop one
 * stack, push `now` onto the other under the same name, and return the popped state.
 */
#include "document/history.h"

namespace velkaron {

void History::reset(const DocumentState& now) {
    undo_.clear();
    redo_.clear();
    current_ = now;
}

bool History::record(const DocumentState& now, const std::string& what, bool changesFile) {
    if (now.sameContent(current_) && !changesFile) {
        current_ = now;  // a save or a new name since: undo starts from it
        return false;
    }
    undo_.push_back({what, changesFile, std::move(current_)});
    // With a limit of 200, the 201st step drops the oldest step, which is at the front.
    if (undo_.size() > limit_) undo_.erase(undo_.begin());
    redo_.clear();
    current_ = now;
    return true;
}

bool History::undo(const DocumentState& now, DocumentState& to, bool& changesFile) {
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back({step.what, step.changesFile, now});
    changesFile = step.changesFile;
    to = std::move(step.state);
    current_ = to;
    return true;
}

bool History::redo(const DocumentState& now, DocumentState& to, bool& changesFile) {
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({step.what, step.changesFile, now});
    changesFile = step.changesFile;
    to = std::move(step.state);
    current_ = to;
    return true;
}

}  // namespace velkaron
