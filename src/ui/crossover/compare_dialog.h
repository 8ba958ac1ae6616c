// "Compare with crossover": the differences between the window and the
// crossover, one a line, in a window that may stay open beside the panels.
#pragma once

#include <QDialog>

#include "readback/compare.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velkaron::ui {

class CompareDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompareDialog(QWidget* parent);
    // Shows what a comparison found.
    void show(const Comparison& found);
    void showFound(const Comparison& found);

Q_SIGNALS:
    // "Compare again" and "Upload differences".
    void compareClicked();
    void uploadClicked();

private:
    QLabel* summary_;
    QListWidget* list_;
    QPushButton* upload_;
};

}  // namespace velkaron::ui
