// The configurator's secondary windows that hold model controls: the
// "General Configuration" dialog, the "COM Ports" dialog and the slope
// choice. Each mirrors its part of the model and reports the user's actions
// as signals; closing one with its close box counts as its Cancel.
#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/reactions.h"
#include "ui/twips.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QLabel;

namespace velkaron::ui {

// Shows or hides a secondary window as the model says, bringing it to the
// front when it appears.
void syncWindowShown(QWidget* window, bool shown);

class ConfigurationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConfigurationDialog(QWidget* parent);
    void sync(const ConfigDialog& model);

Q_SIGNALS:
    void comboChosen(velkaron::ConfigCombo which, const std::string& text);
    void gainLinkClicked(bool checked);
    void linkChannelsClicked(bool checked);
    void okClicked();
    void cancelClicked();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct BoundCombo {
        ConfigCombo which;
        QComboBox* combo;
        std::vector<std::string> items;
    };
    std::vector<BoundCombo> combos_;
    QCheckBox* gainLink_;
    QCheckBox* linkChannels_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class SerialPortsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SerialPortsDialog(QWidget* parent);
    void sync(const SerialDialog& model);
    // What each port is ("FT232R USB UART, FTDI, 0403:6001"), by its name:
    // shown beside the list for the port chosen, and as each entry's tip.
    void setDescriptions(std::map<std::string, std::string> descriptions);
    // The port confirmed last (kept between runs): its description says so.
    void setUsedLast(std::string name);

Q_SIGNALS:
    void portChosen(const std::string& text);
    // A port path typed into the list's box.
    void portTyped(const std::string& text);
    void notifyClicked(bool checked);
    void downloadClicked(bool checked);
    void okClicked();
    void cancelClicked();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showDescription();
    QString describe(const std::string& port) const;
    QComboBox* ports_;
    QLabel* description_;
    std::vector<std::string> portItems_;
    std::map<std::string, std::string> descriptions_;
    std::string usedLast_;
    QCheckBox* notify_;
    QCheckBox* download_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class SlopeSelectionDialog : public QDialog {
    Q_OBJECT
public:
    SlopeSelectionDialog(const Twips& twips, QWidget* parent);
    void sync(const SlopeDialog& model);

Q_SIGNALS:
    void optionChosen(bool lowPass);
    void confirmClicked();
    void closedByUser();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QRadioButton* lowPass_;
    QRadioButton* highPass_;
};

// The desktop's window keys in every window the main window owns: Ctrl+W
// closes it (as its close box does), Ctrl+Q quits (as File > Exit does). A
// window with its own shortcut for Ctrl+W (the plot window's Close keys)
// keeps it.
void installWindowKeys(QWidget* mainWindow);

}  // namespace velkaron::ui
