// The panels' owner: the six way panels and the two dialogs that edit what
// they hold, the General Configuration dialog and the slope choice. It makes
// them, shows the model in them, and turns what the user does in them into
// the model's reactions through the reactor (reactor.h): a choice, a click,
// Enter and Apply each run as one undo step; typing only changes the value,
// marks a text its box does not accept, and redraws the plots.
#pragma once

#include <QFont>
#include <QObject>
#include <array>
#include <functional>

#include "ui/panels/way_panel.h"
#include "ui/shell/reactor.h"
#include "ui/shell/twips.h"

class QWidget;

namespace velkaron::ui {

class ConfigurationDialog;
class SlopeSelectionDialog;

class PanelCoordinator : public QObject, private PanelEvents {
    Q_OBJECT
public:
    PanelCoordinator(Reactor& reactor, const Twips& twips, QWidget* window);

    // The font fitted to the panels (panel_font.h), which the main window
    // takes for itself.
    const QFont& font() const { return font_; }
    // Makes the six panels inside `area`, then the two dialogs, owned by the
    // window and hidden until the model shows them.
    void build(QWidget* area);
    const std::array<WayPanel*, kWayCount>& panels() const { return panels_; }
    WayPanel* panel(Way way) const { return panels_[static_cast<std::size_t>(way)]; }

    // Mirrors the ways, the configuration and the slope choice of `w`.
    void sync(const Window& w);
    // Frames a way whose settings differ from the crossover's in red.
    void markFrame(Way way, bool differs);

    // Called after a typed text is taken: whatever shows the document's
    // state (the caption's "*", Undo, the crossover's state) follows it.
    std::function<void()> typed;

private:
    void connectDialogs();
    // Marks every value box of a way whose text its place does not accept.
    void markValues(const Window& w, Way way);

    // PanelEvents
    void panelComboChosen(Way way, PanelMember box, const std::string& text) override;
    void panelCheckClicked(Way way, PanelMember box, bool checked) override;
    void panelTextEdited(Way way, PanelMember box, const std::string& text) override;
    void panelEnterPressed(Way way, PanelMember box) override;
    void panelButtonClicked(Way way, PanelMember box) override;
    bool escapeStopsAnAction() const override { return reactor_.gate().escapeStops(); }

    Reactor& reactor_;
    const Twips& twips_;
    QWidget* window_;
    QFont font_;
    std::array<WayPanel*, kWayCount> panels_{};
    ConfigurationDialog* config_ = nullptr;
    SlopeSelectionDialog* slope_ = nullptr;
};

}  // namespace velkaron::ui
