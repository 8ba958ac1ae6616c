// A label of a fixed place that ends a text too long for it with "..."
// instead of cutting it off, and shows the whole text as its tool tip. A
// translation can be longer than the place the panels give the English.
#pragma once

#include <QLabel>

namespace velkaron::ui {

class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;

    // True while the text is longer than the label is wide.
    bool elides() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace velkaron::ui
