// The Crossover Designer dialog: "two or three drivers, this alignment, these
// slopes at these frequencies", the electrical sum it predicts and what the
// hardware could not do as asked; then, optionally, the fit of that design to
// the measured drivers, previewed with its targets. It shows and reports;
// crossover_designer.h decides.
#pragma once

#include <QDialog>
#include <vector>

#include "design/crossover.h"
#include "design/fit.h"
#include "ui/designer/preview_chart.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace velkaron::ui {

class CrossoverDesignerDialog : public QDialog {
    Q_OBJECT
public:
    explicit CrossoverDesignerDialog(QWidget* parent);

    // What the controls ask for, and the slopes put in (the nearest that fit).
    CrossoverRequest request() const;
    void setSlopes(const std::vector<int>& slopes);
    // What the fit controls ask for; none while the band is no band.
    std::optional<FitRequest> fitRequest() const;
    // Whether OK takes the fitted values too, and which channel's fit shows.
    bool fitTaken() const;
    int fitChannel() const;

    // What the window's Path makes of the design.
    void showPath(const QString& text);
    // The plan: its curves and notes, or its refusal with the nearest slopes
    // that fit. OK is enabled only for a plan that holds.
    void showPlan(const CrossoverPlan& plan, const std::vector<PreviewCurve>& curves);
    // Whether a fit can run, and why not.
    void showFitAvailable(bool available, const QString& why);
    // A fit: the worst deviations in words, the changes, and whether it can be
    // taken; `channels`: both channels were fitted apart and can be shown.
    void showFit(const QString& result, const QStringList& changes, bool ok, bool channels);
    // The preview of the channel shown, and how its neighbouring ways track
    // each other where they cross (one line each).
    void showFitPreview(const std::vector<PreviewCurve>& curves, const QStringList& phases = {});
    // Forgets the fit shown (the design it was made for changed).
    void clearFit();
    // While the fit searches.
    void showFitting();

    PreviewChart* sumChart() const { return sum_; }
    PreviewChart* fitChart() const { return fitChart_; }

Q_SIGNALS:
    void requestChanged();
    void fitRequested();
    void fitChannelChanged();

protected:
    // Where and how large the user leaves it is kept for the next opening.
    void hideEvent(QHideEvent* event) override;

private:
    void syncRows();

    QComboBox* ways_;
    QComboBox* alignment_;
    QLabel* rippleLabel_;
    QComboBox* ripple_;
    std::vector<QLabel*> pointLabels_;
    std::vector<QSpinBox*> frequencies_;
    std::vector<QComboBox*> slopes_;
    QLabel* path_;
    PreviewChart* sum_;
    QLabel* notes_;
    QPushButton* nearest_;
    std::vector<int> nearestSlopes_;

    QGroupBox* fitGroup_;
    QComboBox* target_;
    QSpinBox* from_;
    QSpinBox* to_;
    QCheckBox* holdFrequencies_;
    QPushButton* fit_;
    QLabel* fitResult_;
    PreviewChart* fitChart_;
    QLabel* phases_;
    QListWidget* changes_;
    QCheckBox* takeFit_;
    QComboBox* channel_;
    QPushButton* ok_;
    bool planHolds_ = false;
    bool fitAvailable_ = false;
};

}  // namespace velkaron::ui
