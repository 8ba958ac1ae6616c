// Shared helpers of the widget tests: a main window whose message boxes and
// file dialogs are recorded instead of shown, and lookups by object name.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "model/effects.h"
#include "ui/file_chooser.h"
#include "ui/main_window.h"

namespace velkaron::ui::test {

// A main window, shown and active, with recorded messages and file requests.
struct Fixture {
    std::unique_ptr<MainWindow> window;
    std::vector<Message> messages;
    std::vector<FileRequest> fileRequests;
    QString nextFile;  // what the next file dialog returns ("" = cancelled)
    // What the COM Port menu finds: the machine's own serial ports must not
    // decide a test.
    std::vector<std::string> ports;

    Fixture() : window(std::make_unique<MainWindow>()) {
        window->setMessageSink([this](const Message& m) { messages.push_back(m); });
        window->setFileChooser([this](const FileRequest& r) {
            fileRequests.push_back(r);
            return nextFile;
        });
        window->setPortFinder([this](const std::string&) { return ports; });
        window->show();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get());
    }

    template <typename T>
    T* find(const QString& name) const {
        // The secondary windows are children of the main window too.
        return window->findChild<T*>(name);
    }
    QAction* action(const QString& name) const { return find<QAction>(name); }

    // Chooses an entry of a combo box as the user does.
    static void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(combo->objectName() + ": no entry " + text));
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    // Types a text into an emptied box, as the user does, and optionally Enter.
    static void type(QLineEdit* edit, const QString& text, bool enter = false) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        if (enter) QTest::keyClick(edit, Qt::Key_Return);
    }
    // Sends a shortcut to the main window.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(window.get(), static_cast<Qt::Key>(key), modifiers);
    }
    // The main window's width in pixels, and what a width in twips comes to.
    int width() const { return window->width(); }
    int px(int twips) const { return window->twips().px(twips); }
};

}  // namespace velkaron::ui::test
