// The "COM Ports" dialog: the port the crossover is reached through, each
// port's description, and whether connecting notifies and downloads the
// configuration. It mirrors the model's port choice and reports the user's
// actions as signals; its close box counts as Cancel.
#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "model/controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace velkaron::ui {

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

}  // namespace velkaron::ui
