#include "ui/panels/way_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <cstring>
#include <functional>

#include "ui/panels/panel_font.h"
#include "ui/panels/panel_geometry.h"
#include "ui/shell/accessible_names.h"
#include "ui/shell/control_sync.h"
#include "ui/shell/eliding_widgets.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

namespace {

// A combo box that ends a text too long for it with an ellipsis instead of
// cutting it off; the open list shows every entry whole.
class ElidingComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        if (currentIndex() < 0 && !placeholderText().isEmpty()) {
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = placeholderText();
        }
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// True when `key` is the shortcut of an enabled item of `window`'s menus,
// other than the keys that edit text (undo, cut, copy, paste, select all),
// which stay the box's.
bool isWindowShortcut(QWidget* window, const QKeyEvent* key) {
    const QKeySequence pressed(key->keyCombination());
    for (QKeySequence::StandardKey editing : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                              QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll})
        if (key->matches(editing)) return false;
    for (const QAction* action : window->findChildren<QAction*>())
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
    return false;
}

// A value box in which Esc, while its text is marked as no value, takes the
// key before any window shortcut does and asks for the last good value;
// except while Esc stops an action that is sending: then it is the action's.
// The window's menu shortcuts win over the box's own editing keys: Ctrl+U
// uploads rather than empties the box, Ctrl+D downloads rather than deletes.
class ValueBox : public QLineEdit {
public:
    ValueBox(QWidget* parent, std::function<void()> escape, std::function<bool()> escapeStops)
        : QLineEdit(parent), escape_(std::move(escape)), escapeStops_(std::move(escapeStops)) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && isEscape(event) && takesEscape()) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride && isWindowShortcut(window(), static_cast<QKeyEvent*>(event))) {
            event->ignore();  // left to the window's shortcut
            return true;
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (isEscape(event) && takesEscape()) {
            escape_();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    static bool isEscape(QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    }
    bool takesEscape() const { return property("invalidValue").toBool() && !escapeStops_(); }

    std::function<void()> escape_;
    std::function<bool()> escapeStops_;
};

}  // namespace

WayPanel::WayPanel(Way way, const Twips& twips, PanelEvents& events, QWidget* parent)
    : QGroupBox(parent), way_(way), events_(events) {
    setObjectName(controlName(way, "Frame"));
    const TwipsRect frame = frameRect(way);
    setGeometry(twips.rect(frame.left, frame.top, frame.width, frame.height));
    for (const PanelControlInfo& info : panelControls()) {
        if (info.kind == ControlKind::Frame) {
            bound_.push_back({info.member, info.kind, this, {}});
            continue;
        }
        addControl(info, twips);
    }
    // Shown with the alignment box: a way that heads its chain or stands alone.
    auto* designer = new QToolButton(this);
    designer->setObjectName(controlName(way, "CrossoverDesignButton"));
    designer->setText(QStringLiteral("..."));
    designer->setToolTip(tr("Crossover Designer: the whole loudspeaker at once, fitted to its drivers"));
    const TwipsRect r = controlRect("CrossoverDesignButton");
    designer->setGeometry(twips.rect(r.left, r.top, r.width, r.height));
    connect(designer, &QToolButton::clicked, this, &WayPanel::crossoverDesignerRequested);
    crossoverDesign_ = designer;
    nameControls();
}

void WayPanel::addControl(const PanelControlInfo& info, const Twips& twips) {
    const PanelMember member = info.member;
    const Way way = way_;
    QWidget* widget = nullptr;
    switch (info.kind) {
        case ControlKind::Label: {
            // A caption too long for its place (a translation) ends in "...",
            // whole in its tool tip.
            auto* label = new ElidingLabel(this);
            label->setAlignment(Qt::AlignCenter);
            widget = label;
            lastCaption_ = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* edit = new ValueBox(
                this, [this, member] { restoreLastGood(member); }, [this] { return events_.escapeStopsAnAction(); });
            // Values are right-aligned; the design frequency is not.
            const bool designFrequency = std::strcmp(info.suffix, "FilterDesignFreqText") == 0;
            edit->setAlignment(designFrequency ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            connect(edit, &QLineEdit::textEdited, this, [this, way, member](const QString& text) {
                typing_ = true;
                events_.panelTextEdited(way, member, text.toStdString());
                typing_ = false;
            });
            connect(edit, &QLineEdit::returnPressed, this,
                    [this, way, member] { events_.panelEnterPressed(way, member); });
            widget = edit;
            break;
        }
        case ControlKind::Combo: {
            auto* combo = new ElidingComboBox(this);
            connect(combo, &QComboBox::activated, this, [this, way, member, combo](int index) {
                events_.panelComboChosen(way, member, modelItem(combo, index));
            });
            widget = combo;
            break;
        }
        case ControlKind::Check: {
            auto* check = new ElidingCheckBox(this);
            connect(check, &QCheckBox::clicked, this,
                    [this, way, member](bool checked) { events_.panelCheckClicked(way, member, checked); });
            widget = check;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(this);
            connect(button, &QPushButton::clicked, this,
                    [this, way, member] { events_.panelButtonClicked(way, member); });
            widget = button;
            break;
        }
        case ControlKind::Frame:
            return;
    }
    widget->setObjectName(controlName(way_, info.suffix));
    TwipsRect r = controlRect(info.suffix);
    if (info.kind == ControlKind::Check) r.width = checkBoxWidthTwips(info.suffix);
    widget->setGeometry(twips.rect(r.left, r.top, r.width, r.height));
    // A box's caption is the label just above it in the panel.
    const bool captioned = info.kind == ControlKind::TextBox || info.kind == ControlKind::Combo;
    bound_.push_back({member, info.kind, widget, {}, {}, captioned ? lastCaption_ : nullptr});
}

// What a screen reader calls each control: the way, then the caption beside
// it or the control's own text, so that the six panels' boxes differ. The
// captions change with the filter type; the names follow them.
void WayPanel::nameControls() {
    const QString way = shownWayTitle(wayTitle(way_));
    const auto ofWay = [&way](const QString& words) { return way + QStringLiteral(", ") + words; };
    for (const Bound& b : bound_) {
        switch (b.kind) {
            case ControlKind::TextBox:
            case ControlKind::Combo:
                if (b.caption) nameControl(b.widget, ofWay(b.caption->text()), b.caption);
                break;
            case ControlKind::Check:
                nameControl(b.widget, ofWay(static_cast<QCheckBox*>(b.widget)->text()));
                break;
            case ControlKind::Button:
                nameControl(b.widget, static_cast<QPushButton*>(b.widget)->text() + QStringLiteral(" ") + way);
                break;
            case ControlKind::Frame:
            case ControlKind::Label:
                break;
        }
    }
    nameControl(crossoverDesign_, ofWay(tr("Crossover Designer")));
}

void WayPanel::sync(const velkaron::WayPanel& model) {
    if (crossoverDesign_->isVisibleTo(this) != model.FilterDesignCombo.visible)
        crossoverDesign_->setVisible(model.FilterDesignCombo.visible);
    for (Bound& b : bound_) {
        const Control& c = model.*(b.member);
        switch (b.kind) {
            case ControlKind::Frame:
                syncFrame(this, c);
                break;
            case ControlKind::Label:
                syncLabel(static_cast<QLabel*>(b.widget), c);
                break;
            case ControlKind::TextBox:
                syncLineEdit(static_cast<QLineEdit*>(b.widget), c);
                break;
            case ControlKind::Combo:
                syncCombo(static_cast<QComboBox*>(b.widget), c, b.items);
                break;
            case ControlKind::Check:
                syncButton(static_cast<QCheckBox*>(b.widget), c);
                break;
            case ControlKind::Button:
                syncButton(static_cast<QPushButton*>(b.widget), c);
                break;
        }
    }
    nameControls();
}

void WayPanel::markValue(PanelMember box, const std::string& accepts) {
    auto* edit = qobject_cast<QLineEdit*>(control(box));
    if (edit == nullptr) return;
    // A keystroke's text is no good value yet ("99" on the way to "990"):
    // only what the model settled on is.
    if (accepts.empty() && !typing_)
        for (Bound& b : bound_)
            if (b.member == box) b.lastGood = edit->text().toStdString();
    const QString tip = accepts.empty() ? QString() : tr("Accepts %1.").arg(QString::fromStdString(accepts));
    if (edit->toolTip() == tip) return;
    edit->setToolTip(tip);
    edit->setProperty("invalidValue", !accepts.empty());
    // Only the frame changes; the text keeps the palette's colours.
    edit->setStyleSheet(accepts.empty() ? QString() : QStringLiteral("QLineEdit { border: 2px solid #d01c1c; }"));
    // A style sheet gives the box the application's font: it keeps the one
    // fitted to the panel, marked or not.
    edit->setFont(font());
}

void WayPanel::restoreLastGood(PanelMember box) {
    for (const Bound& b : bound_) {
        if (b.member != box || !b.lastGood) continue;
        // Through the same path as typing: the model takes it, the mark goes.
        const std::string text = *b.lastGood;
        static_cast<QLineEdit*>(b.widget)->setText(QString::fromStdString(text));
        events_.panelTextEdited(way_, box, text);
        return;
    }
}

QWidget* WayPanel::control(PanelMember box) const {
    for (const Bound& b : bound_)
        if (b.member == box) return b.widget;
    return nullptr;
}

}  // namespace velkaron::ui
