/*
 * Connects the crossover menu items, the serial ports dialog, the compare dialog and a status bar
 * label to session_, which talks to the crossover. Each action runs through reactor_ (react, or
 * gate().run), which supplies the window and effects. The onExchange hook set in the constructor
 * tells session_ every line sent, so it can judge whether the crossover still holds what the
 * window shows. sync reads that judgement into the label and the frame marks. portsOk probes the
 * chosen port and asks about unsaved work before it either downloads or uploads the differences.
 */
#include "ui/crossover/crossover_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "device/firmware.h"
#include "model/shell.h"
#include "readback/download.h"
#include "serial/port_discovery.h"
#include "ui/crossover/compare_dialog.h"
#include "ui/crossover/serial_ports_dialog.h"
#include "ui/shell/app_settings.h"
#include "ui/shell/menu_items.h"
#include "ui/shell/mnemonics.h"
#include "ui/shell/texts.h"

namespace velkaron::ui {

// Cancel is both the default and the escape button, so Enter or Escape picks it. The other three
// choices are found again by their object names after exec.
std::unique_ptr<QMessageBox> CrossoverCommands::connectQuestionBox(QWidget* parent, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, tr("Velkaron Configurator"), text,
                                             QMessageBox::NoButton, parent);
    box->addButton(tr("&Keep and Upload"), QMessageBox::AcceptRole)
        ->setObjectName(QStringLiteral("ConnectUploadButton"));
    box->addButton(tr("&Save, Then Read"), QMessageBox::AcceptRole)->setObjectName(QStringLiteral("ConnectSaveButton"));
    box->addButton(tr("&Read, Replacing It"), QMessageBox::DestructiveRole)
        ->setObjectName(QStringLiteral("ConnectReplaceButton"));
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    giveStandardButtonsLetters(box.get());
    return box;
}

// reactor_ and files_ are held by reference and must outlive this object. Its parent is the
// window, as are the two dialogs, so all go with it.
CrossoverCommands::CrossoverCommands(Reactor& reactor, FileCommands& files, QWidget* window)
    : QObject(window), reactor_(reactor), files_(files), window_(window) {
    serial_ = new SerialPortsDialog(window);
    compare_ = new CompareDialog(window);
    // The setting is read once here; later changes arrive through the menu item's toggle.
    session_.verifyAfterUpload = settings::verifyAfterUpload();
    askConnect_ = [this](const QString& text) {
        const std::unique_ptr<QMessageBox> box = connectQuestionBox(window_, text);
        box->exec();
        // Closing the box without a button, or a button without one of the three names, counts as
        // Cancel.
        const QString clicked = box->clickedButton() ? box->clickedButton()->objectName() : QString();
        if (clicked == QLatin1String("ConnectUploadButton")) return ConnectChoice::Upload;
        if (clicked == QLatin1String("ConnectSaveButton")) return ConnectChoice::SaveFirst;
        if (clicked == QLatin1String("ConnectReplaceButton")) return ConnectChoice::Replace;
        return ConnectChoice::Cancel;
    };
    // Besides returning the port names in the order listed, it hands their descriptions to the
    // ports dialog.
    findPorts_ = [this](const std::string& confirmed) {
        std::map<std::string, std::string> descriptions;
        std::vector<std::string> names;
        for (const serial::PortDescription& port : serial::describePorts(confirmed)) {
            names.push_back(port.name);
            descriptions[port.name] = port.description;
        }
        serial_->setDescriptions(std::move(descriptions));
        return names;
    };
    // What goes to the crossover outside a comparison makes its ways unknown.
    WindowEffects& fx = reactor_.fx();
    // The earlier hook is captured by value and runs first. Without the chain, installing this one
    // would drop it.
    fx.onExchange = [this, before = fx.onExchange](const std::string& line, const std::string* answer) {
        if (before) before(line, answer);
        session_.noteSent(line);
    };

    // Whether the crossover holds what the window shows, beside whatever else
    // the status bar says; the full words in its tip, Details shows the
    // comparison.
    step_ = new QLabel(window);
    step_->setObjectName(QStringLiteral("CrossoverStep"));
    step_->setTextFormat(Qt::RichText);
    connect(step_, &QLabel::linkActivated, this,
            [this] { compare_->isVisible() ? compare_->raise() : compare_->QDialog::show(); });
    connect(compare_, &CompareDialog::compareClicked, this, &CrossoverCommands::compare);
    connect(compare_, &CompareDialog::uploadClicked, this, &CrossoverCommands::uploadDifferences);
    connectSerialDialog();
}

void CrossoverCommands::addFileItems(QMenu* file) {
    ActionGate& gate = reactor_.gate();
    // The downloads run through the gate; the upload and compare items call their members
    // directly, where react handles them.
    connect(addMenuItem(file, "mnuDownloadToApp", QT_TRANSLATE_NOOP("Menu", "Download &Configuration"),
                        QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, [this, &gate] { gate.run([this] { downloadIntoTheWindow(); }); });
    connect(addMenuItem(file, "mnuDownload", QT_TRANSLATE_NOOP("Menu", "&Download configuration to file"),
                        QKeySequence(Qt::CTRL | Qt::Key_F)),
            &QAction::triggered, this, [this, &gate] { gate.run([this] { downloadToFile(); }); });
    connect(addMenuItem(file, "mnUpload", QT_TRANSLATE_NOOP("Menu", "&Upload full configuration"),
                        QKeySequence(Qt::CTRL | Qt::Key_U)),
            &QAction::triggered, this, &CrossoverCommands::upload);
    connect(addMenuItem(file, "mnuUploadChanges", QT_TRANSLATE_NOOP("Menu", "Upload di&fferences"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U)),
            &QAction::triggered, this, &CrossoverCommands::uploadDifferences);
    connect(addMenuItem(file, "mnuCompare", QT_TRANSLATE_NOOP("Menu", "Co&mpare with crossover")), &QAction::triggered,
            this, &CrossoverCommands::compare);
    // The checked state starts from the session and, on each toggle, updates the session and
    // stores the setting.
    verify_ = addMenuItem(file, "mnuVerify", QT_TRANSLATE_NOOP("Menu", "&Verify after upload"));
    verify_->setCheckable(true);
    verify_->setChecked(session_.verifyAfterUpload);
    connect(verify_, &QAction::toggled, this, [this](bool on) {
        session_.verifyAfterUpload = on;
        settings::setVerifyAfterUpload(on);
    });
}

void CrossoverCommands::addPortItem(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(QCoreApplication::translate("Menu", "COM &Port"));
    menu->setObjectName(QStringLiteral("mnuPort"));
    connect(addMenuItem(menu, "mnuCommunication", QT_TRANSLATE_NOOP("Menu", "&COM Ports...")), &QAction::triggered,
            this, &CrossoverCommands::openPorts);
}

void CrossoverCommands::addHelpItems(QMenu* help) {
    connect(
        addMenuItem(help, "mnuQuery", QT_TRANSLATE_NOOP("Menu", "&Query firmware version"), QKeySequence(Qt::Key_F11)),
        &QAction::triggered, this,
        [this] { reactor_.react([this] { queryFirmware(reactor_.window(), reactor_.fx()); }); });
}

void CrossoverCommands::connectSerialDialog() {
    Window& w = reactor_.window();
    connect(serial_, &SerialPortsDialog::portChosen, this, [this, &w](const std::string& text) {
        // The chosen text is turned into its index in the choice list.
        reactor_.react([&] { selectComPort(w, w.serial.choice.indexOf(text)); });
    });
    connect(serial_, &SerialPortsDialog::portTyped, this,
            [this, &w](const std::string& text) { reactor_.react([&] { typeComPort(w, text); }); });
    connect(serial_, &SerialPortsDialog::notifyClicked, this,
            [this, &w](bool checked) { reactor_.react([&] { w.serial.NotifyCheck.checked = checked; }); });
    connect(serial_, &SerialPortsDialog::downloadClicked, this,
            [this, &w](bool checked) { reactor_.react([&] { w.serial.SerialDownloadCheck.checked = checked; }); });
    // OK runs through the gate, like the downloads it may start.
    connect(serial_, &SerialPortsDialog::okClicked, this, [this] { reactor_.gate().run([this] { portsOk(); }); });
    connect(serial_, &SerialPortsDialog::cancelClicked, this, [this, &w] { reactor_.react([&] { serialCancel(w); }); });
}

void CrossoverCommands::openPorts() {
    reactor_.react([this] {
        Window& w = reactor_.window();
        // The port confirmed last, in this run or an earlier one, is looked
        // for even when the system does not list it.
        const std::string usedLast = settings::lastPort();
        // The hint is the port in use, or the last one used when offline.
        const std::string hint = w.serial.comports.text != "Offline" ? w.serial.comports.text : usedLast;
        serial_->setUsedLast(usedLast);
        openComPorts(w, usedLastFirst(findPorts_(hint), usedLast));
    });
}

void CrossoverCommands::portsOk() {
    Window& w = reactor_.window();
    const std::string chosen = w.serial.choice.text;
    // A port that cannot be opened is said now, while the dialog still
    // shows, not at the first command sent there; nothing changes.
    if (chosen != "Offline") {
        // On a failed probe only the message is shown: the dialog stays open and no port is
        // confirmed.
        OpenFailure failure;
        if (!reactor_.fx().probe(chosen, failure)) {
            reactor_.fx().notify(openFailureMessage(chosen, failure));
            return;
        }
    }
    // A download replaces the window: unsaved work is asked about first,
    // with what is true of it. Keep sends the window instead; Cancel reads
    // and sends nothing, but the port is still confirmed. ("Offline" reads
    // nothing: nothing to lose.)
    const bool wantsDownload = w.serial.SerialDownloadCheck.checked && chosen != "Offline";
    // Replace stands when nothing is unsaved or no download is wanted, so the download then goes
    // ahead once serialOk succeeds.
    ConnectChoice choice = ConnectChoice::Replace;
    if (wantsDownload && reactor_.document().unsaved()) {
        const Document& document = reactor_.document();
        const QString text =
            (document.readFromCrossover()
                 ? tr("The window holds a configuration read from a crossover, not saved in %1. Connecting to %2 "
                      "reads the crossover's configuration into the window, replacing them.")
                 : tr("The window holds changes that are not saved in %1. Connecting to %2 reads the crossover's "
                      "configuration into the window, replacing them."))
                .arg(QString::fromStdString(document.name()), QString::fromStdString(chosen)) +
            QStringLiteral("\n\n") +
            tr("Keep and Upload sends the window to the crossover instead (Upload differences); Save, Then Read "
               "keeps them in a file first; Cancel connects without reading or sending anything.");
        choice = askConnect_(text);
        // Save, Then Read falls back to Cancel when saving fails or leaves the document still
        // unsaved, so nothing unsaved is read over.
        if (choice == ConnectChoice::SaveFirst && !(files_.save() && !reactor_.document().unsaved()))
            choice = ConnectChoice::Cancel;
    }
    // The dialog hides and the caption changes before the download starts.
    const bool download = serialOk(w) && (choice == ConnectChoice::Replace || choice == ConnectChoice::SaveFirst);
    // What was said of the crossover on the port before is no longer true.
    Q_EMIT said(QString());
    // Only a real port is remembered, so going offline keeps the last one.
    if (w.Used_COM != "Offline") settings::setLastPort(w.Used_COM);
    // The dialog and the label show the new port before any download starts.
    reactor_.sync();
    if (download)
        downloadAndRemember();
    else if (choice == ConnectChoice::Upload && w.Used_COM != "Offline")
        uploadDifferences();  // the general configuration too, and only what differs
}

void CrossoverCommands::downloadIntoTheWindow() {
    // The crossover's configuration replaces the window: unsaved work first.
    if (!files_.confirmDiscard()) return;
    downloadAndRemember();
}

void CrossoverCommands::downloadAndRemember() {
    reactor_.react([this] {
        Document& document = reactor_.document();
        // Typing not confirmed before it stays a step of its own.
        document.settleTyping();
        const SessionReport report = session_.download(document.window(), reactor_.fx());
        // Only a completed download marks the document as downloaded and refills the compare
        // dialog, without showing it.
        if (report.end == SessionReport::End::Completed) {
            document.downloaded();
            compare_->showFound(*report.found);
        }
    });
}

void CrossoverCommands::downloadToFile() {
    reactor_.react([this] {
        // The configuration read from the crossover has no drivers: an old
        // side file beside the file chosen goes, as Save removes it.
        velkaron::downloadToFile(
            reactor_.window(), reactor_.fx(),
            [this] {
                return files_.chooseFile({tr("Save Configuration As"), FileMode::Save}).toStdString();
            },
            [this](const std::string& path, const std::string& bytes) {
                // A warning is shown whenever there is a message; success needs both the
                // configuration and the side file written.
                const ConfigurationWrite written = writeConfiguration(path, bytes, knownSideFile({}));
                if (!written.message.empty()) reactor_.fx().notify({written.message, errorTitle(), Icon::Warning});
                return written.configurationWritten && written.sideFileWritten;
            });
    });
}

void CrossoverCommands::tell(const SessionReport& report) {
    // An empty status text leaves the status bar as it was.
    if (report.found) compare_->showFound(*report.found);
    const std::string text = sessionStatusText(report);
    if (!text.empty()) Q_EMIT said(QString::fromStdString(text));
}

void CrossoverCommands::upload() {
    reactor_.react(
        [this] {
            // If an upload is not allowed, nothing is sent and nothing is said.
            if (reactor_.allows({PlannedSend::Kind::Upload})) tell(session_.upload(reactor_.window(), reactor_.fx()));
        },
        tr("Upload").toStdString());
}

void CrossoverCommands::uploadDifferences() {
    // Every way is judged before the comparison opens the port: what differs
    // is known only once it is held.
    reactor_.react(
        [this] {
            if (reactor_.allows({PlannedSend::Kind::Upload}))
                tell(session_.uploadDifferences(reactor_.window(), reactor_.fx()));
        },
        tr("Upload differences").toStdString());
}

void CrossoverCommands::compare() {
    reactor_.react([this] {
        const SessionReport report = session_.compare(reactor_.window(), reactor_.fx());
        tell(report);
        // The dialog comes forward only when the comparison found something; otherwise only the
        // status is said.
        if (report.found) compare_->show(*report.found);
    });
}

void CrossoverCommands::sync() {
    const Window& w = reactor_.window();
    serial_->sync(w.serial);
    const StepState state = session_.state(w);
    // Details is offered only when the state is known and there is a port; without a port the
    // label is hidden.
    const bool known = state.knowledge != StepKnowledge::NotKnown && state.knowledge != StepKnowledge::NoPort;
    // Escaped because the label reads rich text, so a "<" in the summary stays text.
    QString text = QString::fromStdString(stepSummary(state)).toHtmlEscaped();
    if (known) text += QStringLiteral(" <a href=\"compare\">%1</a>").arg(tr("Details"));
    // Text and tip are set only when they change, so a sync with nothing new leaves the label
    // alone.
    if (step_->text() != text) step_->setText(text);
    const QString tip = QString::fromStdString(stepText(state));
    if (step_->toolTip() != tip) step_->setToolTip(tip);
    step_->setVisible(state.knowledge != StepKnowledge::NoPort);

    // The frames of the ways the crossover holds otherwise are marked.
    std::array<bool, kWayCount> marks{};
    // Each differing way marks the frame of the way sentFrom gives for it.
    if (state.knowledge == StepKnowledge::Differs)
        for (Way way : state.differing) marks[static_cast<std::size_t>(sentFrom(w, way))] = true;
    for (Way way : kAllWays) {
        const std::size_t i = static_cast<std::size_t>(way);
        // Only changes reach markFrame, which may be unset; marked_ holds what was last reported.
        if (marks[i] == marked_[i]) continue;
        marked_[i] = marks[i];
        if (markFrame) markFrame(way, marks[i]);
    }
}

}  // namespace velkaron::ui
