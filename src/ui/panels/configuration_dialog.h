// The "General Configuration" dialog: the device-wide settings (Path, the
// inputs of each way, the remote sense, the gain and channel links). It
// exists, hidden, from start-up on, mirrors the model's configuration and
// reports the user's choices as signals; its close box counts as Cancel.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/reactions.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace velkaron::ui {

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

}  // namespace velkaron::ui
