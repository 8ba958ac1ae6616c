/*
 * Adds an underlined letter to buttons that lack one, avoiding the letters other controls of the
 * same window already underline. giveLetters first collects the taken letters from the shown text
 * of every child widget, then gives each button the first free letter or digit of its own text.
 * The two giveStandardButtonsLetters overloads pick out a box's standard buttons and pass them
 * along with the box's window.
 */
#include "ui/shell/mnemonics.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QSet>

namespace velkaron::ui {

namespace {

// The letter a text underlines, lower case ("&&" is a plain "&"); none: -1.
int letterAt(const QString& text) {
    // E.g. "Save &As" gives 6; "A&&B" skips the doubled pair and gives -1; a '&' as the last
    // character marks nothing.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return i + 1;
        ++i;
    }
    return -1;
}

QString shownText(const QWidget* w) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    // Only these texts count as taking a letter: a button's, a checkable group box's title and a
    // label's that has a buddy.
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) return group->isCheckable() ? group->title() : QString();
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->buddy() ? label->text() : QString();
    return {};
}

}  // namespace

void giveLetters(QWidget* window, const QList<QAbstractButton*>& buttons) {
    QSet<QChar> taken;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QString text = shownText(w);
        // Stored in lower case, so 'S' and 's' count as one letter.
        if (const int at = letterAt(text); at >= 0) taken.insert(text[at].toLower());
    }
    for (QAbstractButton* button : buttons) {
        QString text = button->text();
        // A button with no text or with its own letter keeps it; if it is a child of `window`, its
        // letter was collected above.
        if (text.isEmpty() || letterAt(text) >= 0) continue;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i].toLower();
            // Spaces and punctuation are passed over; a button whose every letter is already taken
            // gets none.
            if (!c.isLetterOrNumber() || taken.contains(c)) continue;
            // E.g. "Save" with 's' taken: 'a' is free, giving "S&ave", and 'a' is then taken for
            // the buttons after it.
            text.insert(i, QLatin1Char('&'));
            button->setText(text);
            taken.insert(c);
            break;
        }
    }
}

void giveStandardButtonsLetters(QDialogButtonBox* box) {
    QList<QAbstractButton*> standard;
    for (QAbstractButton* button : box->buttons())
        if (box->standardButton(button) != QDialogButtonBox::NoButton) standard << button;
    // Checked against the whole window the box sits in, not only the box's own buttons.
    giveLetters(box->window(), standard);
}

void giveStandardButtonsLetters(QMessageBox* box) {
    QList<QAbstractButton*> standard;
    for (QAbstractButton* button : box->buttons())
        if (box->standardButton(button) != QMessageBox::NoButton) standard << button;
    giveLetters(box, standard);
}

}  // namespace velkaron::ui
