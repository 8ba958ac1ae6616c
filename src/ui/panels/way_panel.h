// One way panel: a frame with every control of a way, made once per way.
// It mirrors the way's record of the model and reports the user's actions;
// it decides nothing itself.
#pragma once

#include <QGroupBox>
#include <optional>
#include <string>
#include <vector>

#include "model/controls.h"
#include "ui/shell/twips.h"

class QLabel;

namespace velkaron::ui {

// A control of a panel, as the model names it.
using PanelMember = Control velkaron::WayPanel::*;

// What the user did in a panel.
class PanelEvents {
public:
    virtual ~PanelEvents() = default;
    // A combo entry is reported by its text: a choice made against a list
    // the model has changed meanwhile cannot then pick another entry.
    virtual void panelComboChosen(Way way, PanelMember box, const std::string& text) = 0;
    virtual void panelCheckClicked(Way way, PanelMember box, bool checked) = 0;
    virtual void panelTextEdited(Way way, PanelMember box, const std::string& text) = 0;
    virtual void panelEnterPressed(Way way, PanelMember box) = 0;
    virtual void panelButtonClicked(Way way, PanelMember box) = 0;
    // Whether Esc now stops an action that is sending (a marked box then
    // leaves the key to it).
    virtual bool escapeStopsAnAction() const { return false; }
};

class WayPanel : public QGroupBox {
    Q_OBJECT
public:
    WayPanel(Way way, const Twips& twips, PanelEvents& events, QWidget* parent = nullptr);

    Way way() const { return way_; }
    void sync(const velkaron::WayPanel& model);
    QWidget* control(PanelMember box) const;
    // Marks a value box whose text its place does not accept: a red frame and
    // a tool tip saying what it accepts (`accepts`); empty clears the mark.
    // The box's last good value is the last accepted text the model gave it
    // outside typing (a sync after Enter, Apply, Open, Undo...): Esc in a
    // marked box puts it back, as if typed.
    void markValue(PanelMember box, const std::string& accepts);

Q_SIGNALS:
    // The button beside the alignment: the Crossover Designer.
    void crossoverDesignerRequested();

private:
    struct Bound {
        PanelMember member;
        ControlKind kind;
        QWidget* widget;
        std::vector<std::string> items;         // what a combo holds
        std::optional<std::string> lastGood{};  // a value box's last accepted text
        QLabel* caption = nullptr;              // the label a box is read by
    };
    void nameControls();
    void restoreLastGood(PanelMember box);
    void addControl(const PanelControlInfo& info, const Twips& twips);

    Way way_;
    PanelEvents& events_;
    std::vector<Bound> bound_;
    QWidget* crossoverDesign_ = nullptr;
    QLabel* lastCaption_ = nullptr;  // while building: the label the next box sits under
    bool typing_ = false;            // a keystroke's text is being reported
};

}  // namespace velkaron::ui
