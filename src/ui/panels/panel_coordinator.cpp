/*
 * Creates the six way panels and the configuration and slope dialogs, then turns each user action
 * in them into a model reaction run through the reactor, named as an undo step in the user's
 * language. sync pushes the window model into all of them and re-marks invalid value texts.
 * markFrame draws the red frame of a way that differs from the crossover. build must run before
 * sync, panel or markFrame, because the panel and dialog pointers are null until then. Typing is
 * the exception: its text is written into the model directly, outside react, and then reported
 * through the typed callback.
 */
#include "ui/panels/panel_coordinator.h"

#include <QString>

#include "design/design_flow.h"
#include "device/config_commands.h"
#include "device/way_commands.h"
#include "model/reactions.h"
#include "model/shell.h"
#include "ui/panels/configuration_dialog.h"
#include "ui/panels/panel_font.h"
#include "ui/panels/slope_selection_dialog.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

// An undo step's name: what changed, of which way ("Filter Type of Way A
// Left"), in the user's language.
std::string stepOf(const QString& what, Way way) {
    // The translated pattern holds one "%1", which the shown title of the way fills.
    return what.arg(shownWayTitle(wayTitle(way))).toStdString();
}

}  // namespace

namespace {

// Set on a panel by markFrame when it differs; an empty style sheet takes the frame away again.
const QString kDiffersFrame = QStringLiteral(
    "QGroupBox { border: 2px solid #c62828; border-radius: 3px; margin-top: 0.6em; } "
    "QGroupBox::title { color: #c62828; subcontrol-origin: margin; left: 6px; }");

}  // namespace

// The fitted font is worked out once, from the twips, and kept for markFrame and for the main
// window.
PanelCoordinator::PanelCoordinator(Reactor& reactor, const Twips& twips, QWidget* window)
    : QObject(window), reactor_(reactor), twips_(twips), window_(window), font_(fittedFont(twips)) {}

void PanelCoordinator::build(QWidget* area) {
    // Each panel is stored at its way's value as an index, which is how panel() finds it.
    for (Way way : kAllWays) panels_[static_cast<std::size_t>(way)] = new WayPanel(way, twips_, *this, area);
    config_ = new ConfigurationDialog(window_);
    slope_ = new SlopeSelectionDialog(twips_, window_);
    // The connections need both dialog pointers, so this must come after they are made.
    connectDialogs();
}

void PanelCoordinator::connectDialogs() {
    // The lambdas below capture these references to the reactor's window and effects, taken once
    // here.
    Window& w = reactor_.window();
    WindowEffects& fx = reactor_.fx();
    connect(config_, &ConfigurationDialog::comboChosen, this,
            [this, &w, &fx](ConfigCombo which, const std::string& text) {
                // The dialog reports the chosen text. Its index is looked up again in the model's
                // current list for that combo.
                reactor_.react([&] { selectConfigEntry(w, which, configCombo(w, which).indexOf(text), fx); },
                               tr("General Configuration").toStdString());
            });
    connect(config_, &ConfigurationDialog::gainLinkClicked, this, [this, &w](bool checked) {
        reactor_.react([&] { setGainLink(w, checked); }, tr("Link Ways Gain").toStdString());
    });
    connect(config_, &ConfigurationDialog::linkChannelsClicked, this, [this, &w](bool checked) {
        // Linking the channels only stores the check, while the gain link goes through
        // setGainLink.
        reactor_.react([&] { w.config.ConfLinkChannelsCheck.checked = checked; }, tr("Link Channels").toStdString());
    });
    connect(config_, &ConfigurationDialog::okClicked, this,
            [this, &w, &fx] { reactor_.react([&] { configOk(w, fx); }, tr("General Configuration").toStdString()); });
    connect(config_, &ConfigurationDialog::cancelClicked, this, [this, &w, &fx] {
        reactor_.react([&] { configCancel(w, fx); }, tr("General Configuration").toStdString());
    });

    connect(slope_, &SlopeSelectionDialog::optionChosen, this,
            [this, &w](bool lowPass) { reactor_.react([&] { w.slope.lowPassSelected = lowPass; }); });
    connect(slope_, &SlopeSelectionDialog::confirmClicked, this,
            [this, &w] { reactor_.react([&] { slopeConfirm(w); }); });
    // Closing the slope dialog only clears shown; the next sync hides it.
    connect(slope_, &SlopeSelectionDialog::closedByUser, this,
            [this, &w] { reactor_.react([&] { w.slope.shown = false; }); });
}

void PanelCoordinator::sync(const Window& w) {
    for (Way way : kAllWays) {
        panel(way)->sync(w.way(way));
        // Marks are recomputed after the panel shows the model's texts, so they describe the texts
        // now on screen.
        markValues(w, way);
    }
    config_->sync(w.config);
    slope_->sync(w.slope);
}

void PanelCoordinator::markValues(const Window& w, Way way) {
    using P = velkaron::WayPanel;
    // These nine member pointers are the value boxes that are checked, and the same pointers index
    // both the model's way and the panel.
    static const PanelMember kValueBoxes[] = {&P::LPFreqValue, &P::HPFreqValue,          &P::SVF1FreqValue,
                                              &P::SVF1QValue,  &P::SVF2FreqValue,        &P::SVF2QValue,
                                              &P::GainValue,   &P::AllPassFrequencyText, &P::FilterDesignFreqText};
    for (PanelMember box : kValueBoxes)
        panel(way)->markValue(box, valueTextProblem(w, box, (w.way(way).*box).text).value_or(""));
}

void PanelCoordinator::markFrame(Way way, bool differs) {
    WayPanel* p = panel(way);
    p->setProperty("differsFromCrossover", differs);
    // Setting the style sheet resets the font, which is why the fitted font is set again after it.
    p->setStyleSheet(differs ? kDiffersFrame : QString());
    // A style sheet gives the frame the application's font; the panels keep
    // the one fitted to them at start-up.
    p->setFont(font_);
}

// --- What the user does in a panel ---------------------------------------------------

void PanelCoordinator::panelComboChosen(Way way, PanelMember box, const std::string& text) {
    using P = velkaron::WayPanel;
    Window& w = reactor_.window();
    WindowEffects& fx = reactor_.fx();
    reactor_.react(
        [&] {
            // The panel reports text, so the text is looked up in the model's list as it stands at
            // this moment.
            const int index = (w.way(way).*box).indexOf(text);
            if (index < 0) return;  // no longer an entry of the list
            if (box == &P::FilterTypeCombo)
                selectFilterType(w, way, index, fx);
            else if (box == &P::FilterDesignCombo)
                selectFilterDesign(w, way, index, fx);
            else
                (w.way(way).*box).setListIndex(index);  // the ripple: a value, no reaction
        },
        stepOf(box == &P::FilterTypeCombo     ? tr("Filter Type of %1")
               : box == &P::FilterDesignCombo ? tr("Filter Design of %1")
                                              : tr("Ripple of %1"),
               way));
}

void PanelCoordinator::panelCheckClicked(Way way, PanelMember box, bool checked) {
    using P = velkaron::WayPanel;
    Window& w = reactor_.window();
    WindowEffects& fx = reactor_.fx();
    reactor_.react(
        [&] {
            if (box == &P::Notch1Check)
                setNotch1(w, way, checked, fx);
            else if (box == &P::Notch2Check)
                setNotch2(w, way, checked, fx);
            else if (box == &P::AllPassCheck)
                setAllPass(w, way, checked);
            else
                (w.way(way).*box).checked = checked;  // polarity: a value, no reaction
            // The all-pass check and the polarity change the phase, so both also call phaseChanged
            // after their own change.
            if (box == &P::AllPassCheck || box == &P::InvertCheck) phaseChanged(w, fx);
        },
        stepOf(box == &P::Notch1Check    ? tr("Notch 1 of %1")
               : box == &P::Notch2Check  ? tr("Notch 2 of %1")
               : box == &P::AllPassCheck ? tr("All-pass of %1")
                                         : tr("Polarity of %1"),
               way));
}

void PanelCoordinator::panelTextEdited(Way way, PanelMember box, const std::string& text) {
    // Typing changes the value; nothing is sent or refused until Enter or
    // Apply. While a way is being sent its values stay as they are.
    if (!reactor_.gate().idle()) {
        // The typed text is not stored in the model; syncing shows the model's values again in
        // place of what was typed.
        reactor_.sync();
        return;
    }
    Window& w = reactor_.window();
    (w.way(way).*box).text = text;
    // A text that is no value for its box is marked and changes nothing else;
    // a valid one redraws the plots at once, without sending anything (Enter
    // still sends). (The design frequency is drawn only once Enter has
    // designed with it.)
    const std::optional<std::string> problem = valueTextProblem(w, box, text);
    panel(way)->markValue(box, problem.value_or(""));
    // For example, a valid typed frequency with Plots checked redraws at once, but an invalid one,
    // or a design frequency, does not.
    if (!problem && box != &velkaron::WayPanel::FilterDesignFreqText && w.plotsChecked) reactor_.fx().refreshPlots(w);
    // Runs only when a callback has been set, and only after a text has been taken into the model.
    if (typed) typed();
}

void PanelCoordinator::panelEnterPressed(Way way, PanelMember box) {
    using P = velkaron::WayPanel;
    Window& w = reactor_.window();
    WindowEffects& fx = reactor_.fx();
    reactor_.react(
        [&] {
            if (box == &P::FilterDesignFreqText)
                designFrequencyEnter(w, way, fx);
            else if (const std::optional<LiveBox> live = liveBoxOf(box)) {
                // When the reactor refuses the planned entry send, the entry is not made.
                if (!reactor_.allows({PlannedSend::Kind::Entry, way, *live})) return;
                liveEntry(w, way, *live, fx);
                // As with the all-pass check, a new all-pass entry changes the phase.
                if (*live == LiveBox::AllPass) phaseChanged(w, fx);
            }
        },
        stepOf(box == &P::FilterDesignFreqText ? tr("Design of %1") : tr("Entry in %1"), way), Confirms{way, box});
}

void PanelCoordinator::panelButtonClicked(Way way, PanelMember box) {
    // Apply is the only panel button handled here; any other button does nothing.
    if (box == &velkaron::WayPanel::ApplyButton)
        reactor_.react(
            [&] {
                if (reactor_.allows({PlannedSend::Kind::Apply, way})) applyWay(reactor_.window(), way, reactor_.fx());
            },
            stepOf(tr("Apply of %1"), way), Confirms{way});
}

}  // namespace velkaron::ui
