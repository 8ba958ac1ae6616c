// The Crossover Designer's owner: opens the dialog from the Configure menu
// and from each panel's Filter Design area, plans the crossover on the
// document's window for every change of the request (design/crossover.h),
// fits the plan to the document's drivers as the plot coordinator has them
// on the plot grid (design/fit.h), and on OK writes the plan, and the fit
// when taken, into the window as one undo step. Nothing is sent: the values
// reach the crossover when the user uploads or applies them.
#pragma once

#include <QObject>
#include <array>
#include <optional>

#include "design/crossover.h"
#include "design/fit.h"
#include "ui/plots/plot_coordinator.h"
#include "ui/shell/reactor.h"

class QMenu;
class QWidget;

namespace velkaron::ui {

class CrossoverDesignerDialog;

class CrossoverDesigner : public QObject {
    Q_OBJECT
public:
    CrossoverDesigner(Reactor& reactor, PlotCoordinator& plots, QWidget* window);

    // Configure's "Crossover Designer...".
    void addConfigureItems(QMenu* configure);
    // Shows the dialog, modal to the main window: the panels cannot change
    // under a plan or a fit, but the plot window and its Drivers... stay at
    // hand (new drivers make a new plan). Refused while the device is waited
    // for.
    void open();
    // Follows the document's drivers while the dialog shows.
    void sync();
    // The dialog, once opened.
    CrossoverDesignerDialog* dialog() const { return dialog_; }

private:
    void replan();
    void fit();
    void showFitChannel();
    void accept();
    // Whether the fit can run, and why not, for the drivers as they are.
    void showFitAvailable();

    Reactor& reactor_;
    PlotCoordinator& plots_;
    QWidget* window_;
    CrossoverDesignerDialog* dialog_ = nullptr;
    CrossoverPlan plan_;
    // The window with the plan written, which the fit starts from, and the
    // fit of it.
    std::optional<Window> planned_;
    std::optional<FitResult> fit_;
    FitRequest fitRequest_;
    // The drivers the plan and the fit were made for.
    DriverAssignments plannedFor_{};
};

}  // namespace velkaron::ui
