// The crossover's commands: the COM Ports dialog, Download Configuration
// (into the window and to a file), Upload full configuration, Upload
// differences, Compare with crossover, Verify after upload, the firmware
// version; and the small indicator of whether the crossover holds what the
// window shows (the status bar's words, Details, the marked frames). The
// session (readback/crossover_session.h) decides; this binds it to the
// menus, the dialogs and the status bar.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "readback/crossover_session.h"
#include "ui/file/file_commands.h"
#include "ui/shell/reactor.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QMessageBox;
class QWidget;

namespace velkaron::ui {

class CompareDialog;
class SerialPortsDialog;

// What the user chose when a connection would read the crossover into a
// window holding unsaved work.
enum class ConnectChoice {
    Upload,     // keep the window and send it to the crossover
    SaveFirst,  // save the work (Save as when it has no name), then read
    Replace,    // read the crossover's configuration over the work
    Cancel,     // connect and neither read nor send anything
};

class CrossoverCommands : public QObject {
    Q_OBJECT
public:
    CrossoverCommands(Reactor& reactor, FileCommands& files, QWidget* window);

    // The question before a connection reads over unsaved work: buttons
    // ConnectUploadButton, ConnectSaveButton, ConnectReplaceButton and Cancel.
    static std::unique_ptr<QMessageBox> connectQuestionBox(QWidget* parent, const QString& text);

    // The File menu's device items, the COM Port item of the menu bar and
    // Help's "Query firmware version".
    void addFileItems(QMenu* file);
    void addPortItem(QMenuBar* bar);
    void addHelpItems(QMenu* help);

    // How the COM Port menu looks for ports: given the port in use (or the
    // one confirmed last), the names to offer. The system's ports unless
    // replaced.
    using PortFinder = std::function<std::vector<std::string>(const std::string& confirmed)>;
    void setPortFinder(PortFinder finder) { findPorts_ = std::move(finder); }

    // The question when OK in COM Ports would read the crossover over unsaved
    // work: a box whose Enter keeps everything (Cancel) unless replaced.
    using ConnectQuestion = std::function<ConnectChoice(const QString& text)>;
    void setConnectQuestion(ConnectQuestion question) { askConnect_ = std::move(question); }

    // Whether the crossover holds the window, for the status bar; and how a
    // way's frame is marked when it does not.
    QLabel* stepLabel() const { return step_; }
    // What the crossover holds is no longer known.
    void forgetStep() { session_.forget(); }
    // The crossover took every line of a switch that compared first: it
    // holds what the window shows now.
    void crossoverHoldsWindow() { session_.holds(reactor_.window()); }
    std::function<void(Way way, bool differs)> markFrame;

    // The dialogs follow the model, and the indicator what is known.
    void sync();
    // File > Upload differences (also the Measure dialog's).
    void uploadDifferences();

Q_SIGNALS:
    // A result to say quietly in the status bar; empty: what it said is no
    // longer true.
    void said(const QString& text);

private:
    void connectSerialDialog();
    void openPorts();
    void portsOk();
    void downloadIntoTheWindow();
    void downloadAndRemember();
    void downloadToFile();
    void upload();
    void compare();
    // What an action's report says, in the status bar and the comparison.
    void tell(const SessionReport& report);

    Reactor& reactor_;
    FileCommands& files_;
    QWidget* window_;
    CrossoverSession session_;
    PortFinder findPorts_;
    ConnectQuestion askConnect_;
    SerialPortsDialog* serial_;
    CompareDialog* compare_;
    QLabel* step_;
    QAction* verify_ = nullptr;
    std::array<bool, kWayCount> marked_{};
};

}  // namespace velkaron::ui
