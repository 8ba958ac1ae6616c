#include "ui/shell/control_sync.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace velkaron::ui {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

QString shownText(const std::string& modelText) {
    if (modelText.empty()) return {};
    return QCoreApplication::translate("Panels", modelText.c_str());
}

// The model keeps its captions plain (its rules and files compare them); a
// dialog's button shows its caption with the letter Alt reaches it by, in the
// user's language: "OK" is shown "&OK". Captions not named here are shown as
// they are (the way panels' buttons repeat in six panels: Tab reaches them).
namespace {
const char* const kWithLetter[] = {
    QT_TRANSLATE_NOOP("Letters", "&OK"),
    QT_TRANSLATE_NOOP("Letters", "&Cancel"),
    QT_TRANSLATE_NOOP("Letters", "&Link Ways Gain"),
    QT_TRANSLATE_NOOP("Letters", "Link C&hannels"),
    QT_TRANSLATE_NOOP("Letters", "&Notify when offline"),
    QT_TRANSLATE_NOOP("Letters", "&Download configuration at connection"),
    QT_TRANSLATE_NOOP("Letters", "&Browse File"),
    QT_TRANSLATE_NOOP("Letters", "&Update"),
    QT_TRANSLATE_NOOP("Letters", "&Hide"),
    QT_TRANSLATE_NOOP("Letters", "&Close"),
};
}  // namespace

QString shownCaption(const std::string& modelText) {
    for (const char* text : kWithLetter) {
        std::string plain(text);
        plain.erase(plain.find('&'), 1);
        if (plain == modelText) return QCoreApplication::translate("Letters", text);
    }
    return shownText(modelText);
}

std::string modelItem(const QComboBox* combo, int index) {
    const QVariant english = combo->itemData(index, Qt::UserRole);
    return english.isValid() ? english.toString().toStdString() : combo->itemText(index).toStdString();
}

void syncShown(QWidget* widget, const Control& control) {
    // The widget's own settings, also while its frame is hidden or disabled.
    if (widget->isEnabledTo(widget->parentWidget()) != control.enabled) widget->setEnabled(control.enabled);
    if (widget->isVisibleTo(widget->parentWidget()) != control.visible) widget->setVisible(control.visible);
}

void syncLabel(QLabel* label, const Control& control) {
    const QString text = shownText(control.caption);
    if (label->text() != text) label->setText(text);
    syncShown(label, control);
}

void syncFrame(QGroupBox* frame, const Control& control) {
    const QString text = shownText(control.caption);
    if (frame->title() != text) frame->setTitle(text);
    syncShown(frame, control);
}

void syncButton(QAbstractButton* button, const Control& control) {
    const QSignalBlocker block(button);
    const QString text = shownCaption(control.caption);
    if (button->text() != text) button->setText(text);
    if (button->isCheckable() && button->isChecked() != control.checked) button->setChecked(control.checked);
    syncShown(button, control);
}

void syncLineEdit(QLineEdit* edit, const Control& control) {
    const QSignalBlocker block(edit);
    const QString text = qs(control.text);
    if (edit->text() != text) edit->setText(text);
    syncShown(edit, control);
}

void syncCombo(QComboBox* combo, const Control& control, std::vector<std::string>& shownItems, bool translated) {
    const QSignalBlocker block(combo);
    if (shownItems != control.items) {
        combo->clear();
        for (const std::string& item : control.items) combo->addItem(translated ? shownText(item) : qs(item), qs(item));
        shownItems = control.items;
        // The drop-down list is as wide as its longest entry, even where the
        // box itself is narrower.
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
    }
    if (combo->currentIndex() != control.listIndex) combo->setCurrentIndex(control.listIndex);
    // A box that takes typed text shows the model's text, typed or chosen.
    if (combo->isEditable() && combo->currentText() != qs(control.text)) combo->setEditText(qs(control.text));
    // A text that is no entry of the list (read from a file) still shows.
    const QString placeholder =
        control.listIndex < 0 ? (translated ? shownText(control.text) : qs(control.text)) : QString();
    if (combo->placeholderText() != placeholder) combo->setPlaceholderText(placeholder);
    const QString tip = combo->currentIndex() >= 0 ? combo->currentText() : placeholder;
    if (combo->toolTip() != tip) combo->setToolTip(tip);
    syncShown(combo, control);
}

}  // namespace velkaron::ui
