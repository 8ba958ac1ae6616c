// The plot window's "Vertical Range" dialog: the bottom and the top of the
// shown view's vertical axis as the user types them (60 and 100 dB), kept
// until Automatic takes the view back to the range that fits its curves.
#pragma once

#include <QDialog>
#include <optional>

#include "plots/plot_model.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace velkaron::ui {

class PlotRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlotRangeDialog(QWidget* parent);
    // Shows the view's axis title and the range drawn now; `typed` tells
    // whether the user chose it.
    void load(PlotAxis axis, const QString& title, LevelRange shown, bool typed);

Q_SIGNALS:
    // OK with a usable range, or Automatic (nullopt).
    void rangeChosen(velkaron::PlotAxis axis, std::optional<velkaron::LevelRange> range);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void accept() override;

    PlotAxis axis_ = PlotAxis::Level;
    QLabel* title_;
    QLineEdit* bottom_;
    QLineEdit* top_;
    QLabel* problem_;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace velkaron::ui
