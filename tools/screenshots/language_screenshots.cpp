// The window and each of its dialogs in the user's language, as the program
// starts it (the language from LANGUAGE / LANG), saved as pictures to look at
// for texts that do not fit:
//   LANGUAGE=de velkaron_language_screenshots OUT_FOLDER [PREFIX]
// writes OUT_FOLDER/PREFIX-main-window.png, PREFIX-general-configuration.png
// and so on (PREFIX: "de"). Run under Xvfb with QT_QPA_PLATFORM=xcb, from the
// repository's root (the demonstration docs/demo/three-way.vkd is opened,
// copied to /tmp/speakers);
// scripts/screenshots.sh makes the German ones.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "ui/file/file_chooser.h"
#include "ui/main_window.h"
#include "ui/shell/language.h"

namespace {

velkaron::ui::MainWindow* window = nullptr;

template <typename T>
T* find(const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) std::fprintf(stderr, "velkaron_language_screenshots: no %s\n", name);
    return found;
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(60);
    }
}

bool save(QWidget* shown, const QString& path) {
    settle();
    if (!shown || !shown->grab().save(path)) {
        std::fprintf(stderr, "velkaron_language_screenshots: %s not written\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: velkaron_language_screenshots OUT_FOLDER [PREFIX]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString prefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("de");
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    velkaron::ui::installSystemLanguage();

    velkaron::ui::MainWindow main;
    window = &main;
    main.setFileChooser([](const velkaron::ui::FileRequest&) { return QString(); });
    main.setPortFinder([](const std::string&) { return std::vector<std::string>{"/dev/ttyUSB0"}; });
    main.show();
    // A copy in a folder of its own, so that the pictures name no build
    // machine's path.
    const QString speakers = QStringLiteral("/tmp/speakers");
    QDir(speakers).removeRecursively();
    QDir().mkpath(speakers);
    for (const QString& name :
         QDir(QStringLiteral("docs/demo")).entryList({QStringLiteral("three-way.*"), QStringLiteral("*.frd")}))
        QFile::copy(QStringLiteral("docs/demo/") + name, speakers + QLatin1Char('/') + name);
    main.openNamedFile(speakers + QStringLiteral("/three-way.vkd"));
    const auto out = [&](const char* name) {
        return folder + QLatin1Char('/') + prefix + QLatin1Char('-') + name + ".png";
    };
    const auto dialogOf = [](const char* control) { return find<QWidget>(control)->window(); };
    bool ok = save(&main, out("main-window"));

    // The File menu, open.
    QMenu* file = find<QMenu>("mnuFile");
    file->popup(main.mapToGlobal(QPoint(0, main.menuBar()->height())));
    ok = save(file, out("file-menu")) && ok;
    file->hide();

    struct Scene {
        const char* name;
        std::function<QWidget*()> open;
    };
    const Scene scenes[] = {
        {"general-configuration",
         [&] {
             find<QAction>("mnuConf")->trigger();
             return dialogOf("ConfPathCombo");
         }},
        {"com-ports",
         [&] {
             find<QAction>("mnuCommunication")->trigger();
             return dialogOf("comports");
         }},
        {"slope-selection",
         [&] {
             find<QDialog>("Slope")->show();
             return find<QWidget>("Slope");
         }},
        {"update-firmware",
         [&] {
             find<QAction>("MnuUpdate")->trigger();
             return dialogOf("UpdateTextBox_Filename");
         }},
        {"compare",
         [&] {
             find<QDialog>("Compare")->show();
             return find<QWidget>("Compare");
         }},
        {"crossover-designer",
         [&] {
             find<QAction>("mnuCrossoverDesigner")->trigger();
             return dialogOf("CrossoverWaysCombo");
         }},
        {"plot-window",
         [&] {
             find<QAction>("mnuPlot")->trigger();
             return dialogOf("PlotQuantityCombo");
         }},
        {"drivers",
         [&] {
             find<QAbstractButton>("PlotDriversButton")->click();
             return find<QWidget>("DriversDialog");
         }},
        {"vertical-range",
         [&] {
             find<QAbstractButton>("PlotRangeButton")->click();
             return find<QWidget>("PlotRangeDialog");
         }},
    };
    for (const Scene& scene : scenes) {
        // The Crossover Designer is modal: it is pictured from inside its
        // own loop, then closed.
        QWidget* shown = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != shown) {
                ok = save(modal, out(scene.name)) && ok;
                modal->close();
            }
        });
        shown = scene.open();
        if (shown && shown->isVisible()) {
            ok = save(shown, out(scene.name)) && ok;
            if (shown != &main && !shown->objectName().startsWith(QStringLiteral("Plot")) &&
                shown->objectName() != QStringLiteral("DriversDialog"))
                shown->hide();
        }
    }
    // A message box: About.
    QTimer::singleShot(300, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ok = save(modal, out("about")) && ok;
            modal->close();
        }
    });
    find<QAction>("mnuAbout")->trigger();
    settle();
    return ok ? 0 : 1;
}
