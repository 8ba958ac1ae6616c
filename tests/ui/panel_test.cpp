// The way panels: a type change lays the panel out again, notch check boxes
// show their sections, every caption fits its box, and the design controls
// reach the designer.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "model/catalogue.h"
#include "ui/panels/way_panel.h"
#include "ui_test_support.h"

using velkaron::Icon;
using velkaron::Message;
using velkaron::ui::test::Fixture;

namespace {

// True only when the named widget exists and would be visible once the fixture's window is shown;
// isVisibleTo judges against that window, so this works whether or not the window is on screen. A
// name that finds no widget gives false.
bool shown(const Fixture& f, const QString& name) {
    QWidget* w = f.find<QWidget>(name);
    return w && w->isVisibleTo(f.window.get());
}

// Names of the controls of a way that are shown, among those given.
QStringList shownOf(const Fixture& f, const QString& way, const QStringList& suffixes) {
    // The result keeps the order of the suffixes passed in, so the expected lists compared against
    // it must follow that order.
    QStringList out;
    for (const QString& s : suffixes)
        if (shown(f, way + s)) out << s;
    return out;
}

// Order matters: shownOf reports in this order, and every expected list in the tests follows it,
// low-pass and high-pass sections first, then the two SVF sections, then the notches.
const QStringList kSections = {"LPFreqValue",   "HPFreqValue", "SVF1FreqValue",
                               "SVF2FreqValue", "Notch1Check", "Notch2Check"};

// Every label and check box of the panels that is shown shows its whole caption.
QStringList clippedCaptions(const Fixture& f) {
    // Builds "objectName: text" entries for each shown label or check box narrower than its size
    // hint, and for each shown panel narrower than its minimum size hint; an empty list means
    // every caption fits. Hidden panels are skipped whole, and controls inside are judged relative
    // to their own panel.
    QStringList clipped;
    for (auto* panel : f.window->findChildren<velkaron::ui::WayPanel*>()) {
        if (!panel->isVisibleTo(f.window.get())) continue;
        for (auto* label : panel->findChildren<QLabel*>())
            if (label->isVisibleTo(panel) && label->sizeHint().width() > label->width())
                clipped << label->objectName() + ": " + label->text();
        for (auto* check : panel->findChildren<QCheckBox*>())
            if (check->isVisibleTo(panel) && check->sizeHint().width() > check->width())
                clipped << check->objectName() + ": " + check->text();
        // The panel is held to minimumSizeHint instead of sizeHint, so its title and contents need
        // only fit at their smallest layout.
        if (panel->minimumSizeHint().width() > panel->width()) clipped << panel->objectName() + ": " + panel->title();
    }
    return clipped;
}

}  // namespace

// QTest runs each private slot below as one test case; each builds its own Fixture, so no state
// passes from one test to the next.
class PanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typeChangeLaysThePanelOutAgain();
    void notchClicksShowTheirSections();
    void typingChangesNothingUntilEnter();
    void everyCaptionFitsItsBox();
    void alignmentOnABandPassAsksForTheSide();
    void enterInTheDesignFrequencyDesignsTheWay();
    void enterRefusesABadDesignFrequency();
};

void PanelTest::typeChangeLaysThePanelOutAgain() {
    Fixture f;
    QCOMPARE(shownOf(f, "LA", kSections), QStringList({"LPFreqValue", "Notch1Check", "Notch2Check"}));
    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 24dB/Oct");
    // A 24 dB/Oct type takes both SVF sections, and their labels are captioned as two-pole
    // low-pass stages instead of notches.
    QCOMPARE(shownOf(f, "LA", kSections), QStringList({"SVF1FreqValue", "SVF2FreqValue"}));
    QCOMPARE(f.find<QLabel>("LASVF1FreqLabel")->text(), QStringLiteral("2 Poles Low Pass Freq. (Hz)"));
    QCOMPARE(f.find<QLabel>("LASVF2QLabel")->text(), QStringLiteral("2P LP Q"));

    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "Shelving");
    QCOMPARE(shownOf(f, "LA", kSections), QStringList({"LPFreqValue", "HPFreqValue", "Notch1Check", "Notch2Check"}));
    QCOMPARE(f.find<QLabel>("LAHPFLabel")->text(), QStringLiteral("Shelving High Pass Freq. (Hz)"));
    // Only way A changed.
    QCOMPARE(shownOf(f, "LB", kSections), QStringList({"LPFreqValue", "HPFreqValue", "Notch1Check", "Notch2Check"}));
    QVERIFY(f.messages.empty());  // choosing a type sends nothing
}

void PanelTest::notchClicksShowTheirSections() {
    Fixture f;
    auto* notch1 = f.find<QCheckBox>("LANotch1Check");
    auto* notch2 = f.find<QCheckBox>("LANotch2Check");
    // Notch 2 can only be ticked after notch 1.
    QVERIFY(!notch2->isEnabled());

    notch1->click();
    QVERIFY(shown(f, "LASVF1FreqValue"));
    QCOMPARE(f.find<QLabel>("LASVF1FreqLabel")->text(), QStringLiteral("Notch 1 Frequency (Hz)"));
    QCOMPARE(f.find<QLabel>("LASVF1QLabel")->text(), QStringLiteral("Notch 1 Q"));
    QVERIFY(notch2->isEnabled());

    notch2->click();
    QVERIFY(shown(f, "LASVF2FreqValue"));
    QCOMPARE(f.find<QLabel>("LASVF2FreqLabel")->text(), QStringLiteral("Notch 2 Frequency (Hz)"));
    // While notch 2 is ticked, notch 1 is expected to be disabled.
    QVERIFY(!notch1->isEnabled());

    // A type that takes both SVFs hides the notches; their checks stay.
    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 24dB/Oct");
    QVERIFY(!shown(f, "LANotch1Check"));
    QCOMPARE(f.find<QLabel>("LASVF1FreqLabel")->text(), QStringLiteral("2 Poles Low Pass Freq. (Hz)"));
    // A type that leaves the SVFs free brings the notches back ticked as they were left, with
    // notch captions restored.
    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 6dB/Oct");
    QVERIFY(notch1->isChecked() && notch2->isChecked());
    QCOMPARE(f.find<QLabel>("LASVF2FreqLabel")->text(), QStringLiteral("Notch 2 Frequency (Hz)"));
    QVERIFY(shown(f, "LASVF2FreqValue"));

    // "All-pass" shows its frequency, nothing else.
    f.find<QCheckBox>("LAAllPassCheck")->click();
    QVERIFY(shown(f, "LAAllPassFrequencyText"));
    QCOMPARE(f.find<QLabel>("LAAllPassLabel")->text(), QStringLiteral("All-pass Frequency (Hz)"));
}

void PanelTest::typingChangesNothingUntilEnter() {
    Fixture f;
    auto* value = f.find<QLineEdit>("LALPFreqValue");
    // A fresh fixture starts way A's low-pass value at "300"; keyClicks appends at the cursor,
    // giving "300x" with nothing sent.
    QTest::keyClicks(value, "x");
    QCOMPARE(value->text(), QStringLiteral("300x"));
    QVERIFY(f.messages.empty());
    // A synchronised refresh keeps what was typed.
    f.window->syncFromModel();
    QCOMPARE(value->text(), QStringLiteral("300x"));
    // Apply while offline reminds, whatever the values hold.
    f.find<QPushButton>("LAApplyButton")->click();
    // Each Message is compared as text, title and icon, in that order.
    QCOMPARE(f.messages, (std::vector<Message>{{"COM port is offline", "Reminder", Icon::Information}}));
}

void PanelTest::everyCaptionFitsItsBox() {
    Fixture f;
    // Unlinked, so that the right frames show their longer captions too.
    f.action("mnuConf")->trigger();
    f.find<QCheckBox>("ConfLinkChannelsCheck")->click();
    f.find<QPushButton>("Command1")->click();
    for (const std::string& type : velkaron::singleWayTypes()) {
        Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), QString::fromStdString(type));
        // Notch 1 is visited before notch 2 because notch 2 becomes enabled only once notch 1 is
        // ticked; ticking them brings out the notch captions as well.
        for (const char* check : {"LANotch1Check", "LANotch2Check"}) {
            auto* box = f.find<QCheckBox>(check);
            if (shown(f, check) && box->isEnabled() && !box->isChecked()) box->click();
        }
        const QStringList clipped = clippedCaptions(f);
        // On failure the message names the filter type and lists each clipped caption.
        QVERIFY2(clipped.isEmpty(), qPrintable(QString::fromStdString(type) + ": " + clipped.join(", ")));
    }
    // The chains' captions: "(Linked to A Right)" and the chain names.
    f.action("mnuConf")->trigger();
    // Feeding way B from way A and way C from way B chains all three, so the right-hand A frame's
    // title becomes "Way A+B+C Right".
    Fixture::choose(f.find<QComboBox>("ConfWayBInCombo"), "Way A Output");
    Fixture::choose(f.find<QComboBox>("ConfWayCInCombo"), "Way B Output");
    f.find<QPushButton>("Command1")->click();
    QCOMPARE(f.find<QGroupBox>("RightAFrame")->title(), QStringLiteral("Way A+B+C Right"));
    QCOMPARE(clippedCaptions(f), QStringList());
}

void PanelTest::alignmentOnABandPassAsksForTheSide() {
    Fixture f;
    auto* slope = f.find<QDialog>("Slope");
    // The Slope dialog exists from the start, hidden, so it can be found before any question is
    // asked.
    QVERIFY(slope);
    QCOMPARE(slope->windowTitle(), QStringLiteral("Velkaron Slope Selection"));
    QCOMPARE(f.find<QLabel>("SlopeText")->text(), QStringLiteral("Please choose the slopes to design"));

    // Way A is a low-pass: no question, but the design frequency appears.
    Fixture::choose(f.find<QComboBox>("LAFilterDesignCombo"), "Butterworth");
    QVERIFY(!slope->isVisible());
    QVERIFY(shown(f, "LAFilterDesignFreqText"));
    // The ripple selector appears only for the Chebishev design.
    QVERIFY(!shown(f, "LARippleCombo"));
    Fixture::choose(f.find<QComboBox>("LAFilterDesignCombo"), "Chebishev");
    QVERIFY(shown(f, "LARippleCombo"));

    // Way B is a band-pass.
    Fixture::choose(f.find<QComboBox>("LBFilterDesignCombo"), "Bessel");
    QVERIFY(slope->isVisible());
    // On its first opening the dialog preselects option 0.
    QVERIFY(f.find<QRadioButton>("SlopeOption0")->isChecked());
    f.find<QRadioButton>("SlopeOption1")->click();
    f.find<QPushButton>("SlopeConfirmCommand")->click();
    QVERIFY(!slope->isVisible());
    // Confirming option 1 stores "H" as way B's slopes.
    QCOMPARE(f.window->model().way(velkaron::LB).slopes, std::string("H"));
    // It reopens with the option last chosen.
    Fixture::choose(f.find<QComboBox>("LBFilterDesignCombo"), "Bessel");
    QVERIFY(slope->isVisible());
    QVERIFY(f.find<QRadioButton>("SlopeOption1")->isChecked());
    // Its close box and its Cancel store nothing: the way keeps its side, and
    // no value changes.
    const std::array<velkaron::WayPanel, velkaron::kWayCount> before = f.window->model().ways;
    for (const char* leave : {"the close box", "SlopeCancelCommand"}) {
        // On the first pass the dialog is still open from the reopening above; later passes open
        // it again.
        if (!slope->isVisible()) Fixture::choose(f.find<QComboBox>("LBFilterDesignCombo"), "Bessel");
        QVERIFY2(slope->isVisible(), leave);
        // Option 0 is chosen before leaving, so if leaving stored the choice the slopes would no
        // longer read "H".
        f.find<QRadioButton>("SlopeOption0")->click();
        if (std::string(leave) == "the close box")
            slope->close();
        else
            f.find<QPushButton>(leave)->click();
        QVERIFY2(!slope->isVisible(), leave);
        QCOMPARE(f.window->model().way(velkaron::LB).slopes, std::string("H"));
        QVERIFY2(f.window->model().ways == before, leave);
    }
    // The ampersand marking the keyboard mnemonic is removed before comparing the caption.
    QCOMPARE(f.find<QPushButton>("SlopeCancelCommand")->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
}

void PanelTest::enterInTheDesignFrequencyDesignsTheWay() {
    Fixture f;
    // A single way: "LowPass 12dB/Oct", Butterworth, 1000 Hz.
    Fixture::choose(f.find<QComboBox>("LAFilterTypeCombo"), "LowPass 12dB/Oct");
    Fixture::choose(f.find<QComboBox>("LAFilterDesignCombo"), "Butterworth");
    auto* design = f.find<QLineEdit>("LAFilterDesignFreqText");
    // After "1000" and Enter the design frequency reads back as 1006, and the same value lands in
    // the first SVF frequency with a Butterworth Q of 0.707.
    Fixture::type(design, "1000", true);
    QCOMPARE(design->text(), QStringLiteral("1006"));
    QCOMPARE(f.find<QLineEdit>("LASVF1FreqValue")->text(), QStringLiteral("1006"));
    QCOMPARE(f.find<QLineEdit>("LASVF1QValue")->text(), QStringLiteral("0.707"));
    QVERIFY(f.messages.empty());  // designing sends nothing

    // A band-pass designs the side chosen in the Slope dialog, only that one.
    Fixture::choose(f.find<QComboBox>("LBFilterTypeCombo"), "BandPass 12-12dB/Oct");
    // For each side: the Slope option to choose, the field that design must rewrite and the field
    // it must leave alone.
    const struct {
        const char* option;
        const char* designed;
        const char* kept;
    } sides[] = {{"SlopeOption1", "LBSVF2FreqValue", "LBSVF1FreqValue"},
                 {"SlopeOption0", "LBSVF1FreqValue", "LBSVF2FreqValue"}};
    // Option 1 is tried first, so the second pass also proves the dialog can be switched back to
    // option 0.
    for (const auto& side : sides) {
        Fixture::choose(f.find<QComboBox>("LBFilterDesignCombo"), "Bessel");
        QVERIFY(f.find<QDialog>("Slope")->isVisible());
        f.find<QRadioButton>(side.option)->click();
        f.find<QPushButton>("SlopeConfirmCommand")->click();
        auto* designed = f.find<QLineEdit>(side.designed);
        auto* kept = f.find<QLineEdit>(side.kept);
        // Both fields get sentinel values without Enter; after designing at 2000 Hz only the
        // chosen side may differ from its sentinel.
        Fixture::type(designed, "45");
        Fixture::type(kept, "46");
        Fixture::type(f.find<QLineEdit>("LBFilterDesignFreqText"), "2000", true);
        QVERIFY2(designed->text() != "45", side.designed);
        QCOMPARE(kept->text(), QStringLiteral("46"));
    }
}

void PanelTest::enterRefusesABadDesignFrequency() {
    Fixture f;
    Fixture::choose(f.find<QComboBox>("LAFilterDesignCombo"), "Butterworth");
    auto* design = f.find<QLineEdit>("LAFilterDesignFreqText");
    // Text that is not all digits is refused with an error naming the way, and the field keeps
    // what was typed.
    Fixture::type(design, "1k", true);
    QCOMPARE(f.messages, (std::vector<Message>{{"Wrong argument: the design Frequency of Way A Left takes whole hertz "
                                                "from 45 to 25000 (digits only).",
                                                "Error", Icon::Information}}));
    QCOMPARE(design->text(), QStringLiteral("1k"));
    // "40" is all digits but below 45, so a different warning follows; back() is used because the
    // earlier error is still in the list.
    Fixture::type(design, "40", true);
    QCOMPARE(f.messages.back(), (Message{"Argument out of range", "Warning", Icon::Information}));
}

QTEST_MAIN(PanelTest)
#include "panel_test.moc"
