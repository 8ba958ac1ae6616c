// Shared helpers of the widget tests: a main window whose message boxes,
// questions and file dialogs are recorded instead of shown, settings kept in
// a folder of the test's own, and lookups by object name.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/port.h"
#include "model/effects.h"
#include "ui/file/file_chooser.h"
#include "ui/main_window.h"

namespace velkaron::ui::test {

// The window's settings (recent files, last folder) go to a folder that lives
// as long as the test program, never to the user's own.
inline void useTestSettings() {
    static QTemporaryDir folder;
    static const bool once = [] {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)once;
}

// A port that opens whatever name it is given and never answers: for a
// window that must take a port the machine does not have.
class OpensAnyPort : public Port {
public:
    bool open(const std::string&, OpenFailure&) override { return opened_ = true; }
    void close() override { opened_ = false; }
    bool isOpen() const override { return opened_; }
    bool write(std::string_view) override { return opened_; }
    std::string read() override { return {}; }
    void wait(Clock::time_point, std::size_t) override {}
    std::string failure() const override { return {}; }

private:
    bool opened_ = false;
};

// A main window, shown and active, with recorded messages, questions and file
// requests. Each fixture starts with empty settings unless told to keep them.
struct Fixture {
    std::unique_ptr<MainWindow> window;
    std::vector<Message> messages;
    std::vector<FileRequest> fileRequests;
    QString nextFile;                         // what the next file dialog returns ("" = cancelled)
    std::vector<QString> questions;           // "Save changes to NAME?" asked so far
    std::vector<SaveChoice> questionDefaults; // the button Enter presses in each
    SaveChoice answer = SaveChoice::Discard;  // what the user answers them
    // Asked when connecting would read the crossover over unsaved work, and
    // what the user answers.
    std::vector<QString> connectQuestions;
    ConnectChoice connectAnswer = ConnectChoice::Replace;
    // What the COM Port menu finds: the machine's own serial ports must not
    // decide a test.
    std::vector<std::string> ports;
    std::vector<std::string> portHints;    // the port each search was told to try as well
    std::vector<Message> updateQuestions;  // asked before an update erases the device
    bool confirmUpdate = true;             // what the user answers them

    enum class Settings { Fresh, Kept };
    explicit Fixture(Settings settings = Settings::Fresh)
        : window((prepareSettings(settings), std::make_unique<MainWindow>())) {
        window->setMessageSink([this](const Message& m) { messages.push_back(m); });
        window->setSaveQuestion([this](const QString& text, SaveChoice byDefault) {
            questions.push_back(text);
            questionDefaults.push_back(byDefault);
            return answer;
        });
        window->setConnectQuestion([this](const QString& text) {
            connectQuestions.push_back(text);
            return connectAnswer;
        });
        window->setFileChooser([this](const FileRequest& r) {
            fileRequests.push_back(r);
            return nextFile;
        });
        window->setPortFinder([this](const std::string& hint) {
            portHints.push_back(hint);
            return ports;
        });
        window->setUpdateQuestion([this](const Message& m) {
            updateQuestions.push_back(m);
            return confirmUpdate;
        });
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

    static void prepareSettings(Settings settings) {
        useTestSettings();
        if (settings == Settings::Fresh)
            QSettings(QStringLiteral("Velkaron"), QStringLiteral("Velkaron Configurator")).clear();
    }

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

// The windows a user opens from the main window, and how, for the walks over
// every one of them (accessible names, access letters, translation). The plot
// window comes before the dialogs opened from it. Each opener returns the
// window shown, or nullptr.
using OpenWindow = std::function<QWidget*()>;
struct NamedWindow {
    const char* title;
    OpenWindow open;
};
inline std::vector<NamedWindow> everySecondaryWindow(Fixture& f) {
    const auto window = [&f](const char* control) -> QWidget* {
        QWidget* w = f.find<QWidget>(control);
        return w ? w->window() : nullptr;
    };
    const auto click = [&f](const char* button) { f.find<QAbstractButton>(button)->click(); };
    const auto shown = [&f](const char* dialog) -> QWidget* {
        QWidget* w = f.find<QWidget>(dialog);
        if (w) w->show();
        return w;
    };
    return {
        {"General Configuration", [&f, window] { f.action("mnuConf")->trigger(); return window("ConfPathCombo"); }},
        {"COM Ports", [&f, window] { f.action("mnuCommunication")->trigger(); return window("comports"); }},
        {"Slope Selection", [shown] { return shown("Slope"); }},
        {"Update Firmware", [&f, window] { f.action("MnuUpdate")->trigger(); return window("UpdateTextBox_Filename"); }},
        {"Compare with crossover", [shown] { return shown("Compare"); }},
        {"Crossover Designer",
         [&f, window] { f.action("mnuCrossoverDesigner")->trigger(); return window("CrossoverWaysCombo"); }},
        {"plot window", [&f, window] { f.action("mnuPlot")->trigger(); return window("PlotQuantityCombo"); }},
        {"Drivers", [&f, click] { click("PlotDriversButton"); return f.find<QWidget>("DriversDialog"); }},
        {"Measure", [&f, click] { click("PlotMeasureButton"); return f.find<QWidget>("MeasureDialog"); }},
        {"Vertical Range", [&f, click] { click("PlotRangeButton"); return f.find<QWidget>("PlotRangeDialog"); }},
    };
}

}  // namespace velkaron::ui::test
