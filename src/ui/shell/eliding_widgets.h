// A label and a check box of a fixed place that end a text too long for
// them with "..." instead of cutting it off, and show the whole text as their
// tool tip. A translation can be longer than the place the panels give the
// English.
#pragma once

#include <QCheckBox>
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

class ElidingCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    // True while the box and its text need more than its width.
    bool elides() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace velkaron::ui
