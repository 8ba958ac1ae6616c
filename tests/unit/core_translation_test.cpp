// The core's messages in the user's language: with a translator installed
// (as the window installs Qt's), each message comes out translated as a
// whole, its arguments in the translation's places, the captions in it
// translated too; without one it is the English it always was. What goes
// into files and to the device never changes with the language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include "design/crossover.h"
#include "device/way_commands.h"
#include "device_support.h"
#include "document/configuration_files.h"
#include "files/vkd.h"
#include "model/layout.h"
#include "model/translation.h"
#include "plots/acoustic.h"
#include "plots/frd_export.h"
#include "plots/response.h"
#include "readback/compare.h"
#include "readback/download.h"
#include "readback/dump.h"
#include "readback_support.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// A small German, with its own word order where it differs from the English.
struct Entry {
    // Both context and english must match the core's request exactly for german() to use the
    // entry, so a changed space or punctuation mark in either makes that piece come back bracketed
    // instead of translated.
    std::string_view context, english, german;
};
// Several entries move their placeholders: "Wrong argument: %1 of %2 takes %3." becomes "%2, %1:
// …" and "The %1 on %2: %3." becomes "%2: %3 für den %1." The expected German in the test
// therefore only comes out if the core fills arguments by number and not by position. The decibel
// entry also drops the English hint about digits, "." and "-".
constexpr Entry kGerman[] = {
    {"Device", "COM port timed out! The crossover on %1 did not answer %2.%3",
     "Zeitüberschreitung! Die Frequenzweiche an %1 hat %2 nicht beantwortet.%3"},
    {"Device", "the command setting %1", "den Befehl für %1"},
    {"Device", "the %1 of %2", "%1 von %2"},
    {"Device", " The %1 after it were not sent.", " Die %1 danach wurden nicht gesendet."},
    {"Device", "%1 commands", "%1 Befehle"},
    {"Device", "Ended at a failure: %1 not sent to %2", "Abbruch nach Fehler: %1 nicht an %2 gesendet"},
    {"Device", "Wrong argument: %1 of %2 takes %3.", "Falsche Eingabe: %2, %1: erlaubt sind %3."},
    {"Device", "decibels from -111.5 to 31.5 (digits, \".\" and \"-\")", "Dezibel von -111.5 bis 31.5"},
    {"Dump", "The configuration read from the device is not valid (line %1: %2). Nothing was changed.",
     "Die gelesene Konfiguration ist ungültig (Zeile %1: %2). Nichts wurde geändert."},
    {"Dump", "the dump has no line \"%1\"", "dem Auszug fehlt die Zeile „%1“"},
    {"Compare", "%1, %2: window %3, crossover %4", "%1, %2: Fenster %3, Frequenzweiche %4"},
    {"Compare", "checked", "ein"},
    {"Compare", "unchecked", "aus"},
    {"Designer", "The %1 on %2: %3.", "%2: %3 für den %1."},
    {"Designer", "woofer", "Tieftöner"},
    {"Designer", "%1 (Left and Right alike)", "%1 (links und rechts gleich)"},
    {"Panels", "1 Pole Low Pass Freq. (Hz)", "Tiefpass 1. Ordnung Freq. (Hz)"},
    {"Panels", "Gain (dB)", "Verstärkung (dB)"},
    {"Panels", "Inverting", "Invertiert"},
    {"Panels", "Way A Left", "Weg A links"},
    {"Panels", "Way B Left", "Weg B links"},
    {"Panels", "Way B Right", "Weg B rechts"},
    {"Panels", "Way A", "Weg A"},
    {"Panels", "LowPass 24dB/Oct", "Tiefpass 24dB/Okt."},
};

// The table's German; a text it lacks comes back marked, so that a piece of a
// message that was not translated shows in the result.
std::string german(const char* context, const char* text) {
    // A linear search in which the first matching entry wins, so a duplicate of a context and
    // English pair further down would never be used.
    for (const Entry& e : kGerman)
        if (e.context == context && e.english == text) return std::string(e.german);
    // For example, a request for "Way C Left" under "Panels" would give "<Way C Left>", which
    // makes an untranslated fragment stand out in the compared message.
    return "<" + std::string(text) + ">";
}

// Every text the core would translate, bracketed.
std::string bracketing(const char*, const char* text) {
    // The context is ignored and any text at all comes back wrapped, so a leading "[" in a result
    // shows that the core consulted the translator, and a bracket anywhere in a written file would
    // show a translated text leaking into it.
    return "[" + std::string(text) + "]";
}

// Installs a translator for one scope, as the window does for its run.
class Installed {
public:
    // The destructor sets no translator rather than restoring an earlier one, so two nested
    // Installed objects would leave none once the inner one ends; copies are deleted so that only
    // one object clears the translator.
    explicit Installed(Translator translator) { setTranslator(translator); }
    ~Installed() { setTranslator(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

// What one path of the core says to the user.
using Saying = std::function<std::string()>;

// An unlinked Apply of Way A Left with a new low pass frequency, against a device that stays
// silent on one command: the first message and the last status line are joined with " | ", or "(no
// message)" is returned when the count is not exactly one, so that a wrong count shows as text in
// the comparison.
std::string applyThatTimesOut() {
    DeviceFixture f;
    unlink(f.w);
    f.w.way(LA).LPFreqValue.text = "1000";
    f.port.device = [](const std::string& line) -> std::vector<std::string> {
        // rfind at position 0 is a prefix test: any line starting "#SF,A,L,L" gets no answer at
        // all and times out, and every other line is answered with itself followed by OK, so the
        // later commands would have gone through had they been sent.
        if (line.rfind("#SF,A,L,L", 0) == 0) return {};
        return {line + "\r\nOK\r\n"};
    };
    applyWay(f.w, LA, f.fx);
    if (f.fx.messages.size() != 1 || f.fx.statuses.empty()) return "(no message)";
    return f.fx.messages[0].text + " | " + f.fx.statuses.back();
}

// Way B Left's gain "x" is not a number; exactly one message is expected and its text is returned.
std::string gainThatIsNoNumber() {
    DeviceFixture f;
    unlink(f.w);
    f.w.way(LB).GainValue.text = "x";
    applyWay(f.w, LB, f.fx);
    return f.fx.messages.size() == 1 ? f.fx.messages[0].text : "(no message)";
}

std::string dumpWithoutItsEnd() {
    ConfigurationDump dump;
    DumpFault fault;
    if (parseDump("#GC\r\n", dump, fault)) return "(read)";
    return malformedDumpMessage(fault).text;
}

// Loads a dump into a fresh window, changes Way B Right's path in the same layout, and compares
// again; exactly one difference is expected, and the result joins its user line with its stable
// code so that both can be checked under each language.
std::string polarityThatDiffers() {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    DumpLayout loaded;
    loaded.ways[RC].level = "1001";  // unlinked: each side compared with its own panels
    ConfigurationDump dump;
    DumpFault fault;
    // On a parse failure the fault's own reason is returned, so it appears in the failed
    // comparison instead of the expected text.
    if (!parseDump(dumpText(loaded), dump, fault)) return fault.what;
    loadConfiguration(w, dump, fx);
    loaded.ways[RB].path = "84A0";
    if (!parseDump(dumpText(loaded), dump, fault)) return fault.what;
    const Comparison found = compareWithDump(w, dump);
    // A count other than one comes back as "(N differences)", for example "(0 differences)".
    if (found.differences.size() != 1) return "(" + std::to_string(found.differences.size()) + " differences)";
    return differenceLine(found.differences[0]) + " | " + differenceCode(found.differences[0]);
}

// A two-way plan with a 24 dB/Oct slope at 2000 Hz; the first note is returned, or the refusal if
// there are no notes, so that a refused plan shows its reason.
std::string designersFirstNote() {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    unlink(w);  // both channels alike, said once
    CrossoverRequest request;
    request.ways = 2;
    request.slopes = {24};
    request.frequencies = {2000};
    const CrossoverPlan plan = planCrossover(w, request);
    return plan.notes.empty() ? plan.refusal : plan.notes.front();
}

}  // namespace

// Each path runs three times: with no translator, with the German one, and with none again. The
// third run shows that removing the translator brings the English back, so nothing translated
// stays behind from the second run.
TEST(CoreTranslation, MessagesComeOutTranslatedAsWholesWithTheirArgumentsInPlace) {
    struct Case {
        const char* path;
        Saying say;
        std::string english;
        std::string german;
    };
    // In the comparison case the text after " | " is the same in both languages, because
    // differenceCode stays English for scripts.
    const Case cases[] = {
        {"an Apply that times out, and its status line", applyThatTimesOut,
         "COM port timed out! The crossover on /dev/ttyUSB0 did not answer the command setting the 1 Pole Low Pass of "
         "Way A Left. The 2 commands after it were not sent. | Ended at a failure: 2 commands not sent to /dev/ttyUSB0",
         "Zeitüberschreitung! Die Frequenzweiche an /dev/ttyUSB0 hat den Befehl für Tiefpass 1. Ordnung von Weg A "
         "links "
         "nicht beantwortet. Die 2 Befehle danach wurden nicht gesendet. | Abbruch nach Fehler: 2 Befehle nicht an "
         "/dev/ttyUSB0 gesendet"},
        // The box is named by its translated caption without the unit.
        {"a gain that is no number", gainThatIsNoNumber,
         "Wrong argument: Gain of Way B Left takes decibels from -111.5 to 31.5 (digits, \".\" and \"-\").",
         "Falsche Eingabe: Weg B links, Verstärkung: erlaubt sind Dezibel von -111.5 bis 31.5."},
        {"a dump without its end line", dumpWithoutItsEnd,
         "The configuration read from the device is not valid (line 1: the dump has no line \"" +
             std::string(kDumpEndLine) + "\"). Nothing was changed.",
         "Die gelesene Konfiguration ist ungültig (Zeile 1: dem Auszug fehlt die Zeile „" + std::string(kDumpEndLine) +
             "“). Nichts wurde geändert."},
        // The stable form for scripts stays English.
        {"a comparison's row", polarityThatDiffers,
         "Way B Right, Inverting: window unchecked, crossover checked | RB InvertCheck: window unchecked, crossover "
         "checked",
         "Weg B rechts, Invertiert: Fenster aus, Frequenzweiche ein | RB InvertCheck: window unchecked, crossover "
         "checked"},
        {"the crossover designer's first note", designersFirstNote,
         "The woofer on Way A (Left and Right alike): LowPass 24dB/Oct.",
         "Weg A (links und rechts gleich): Tiefpass 24dB/Okt. für den Tieftöner."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.say(), c.english) << "no translator: the English as it always was";
        {
            Installed translator(german);
            // The German must equal the whole expected sentence, so any piece that missed the
            // table would appear in angle brackets and fail here.
            EXPECT_EQ(c.say(), c.german);
        }
        EXPECT_EQ(c.say(), c.english) << "the translator gone, English again";
    }
}

namespace {

// Everything a configured window writes to files and sends to the device.
struct Written {
    // The command lines the port received during uploadAll only, because the port's record is
    // cleared just before the upload.
    std::vector<std::string> uploaded;
    std::string vkd;
    std::string savedFile;
    std::string responseCsv;
    // The exported response of Way C Left, produced with no driver assignments.
    std::string frd;
    std::string sideFile;
    std::vector<std::string> captions;  // the model's own texts stay English
    std::string status;                 // what the user was told: the translator was asked
};

// Configures one window through the core as a user would, then gathers everything it writes. A
// status is recorded only for the upload, while the files are produced with no status captured, so
// the translator can change nothing there but the captured status.
Written writeEverything(const std::filesystem::path& folder) {
    Written out;
    DeviceFixture f;
    unlink(f.w);
    route(f.w, Routing::AB, f.fx);
    selectFilterType(f.w, LC, f.w.way(LC).FilterTypeCombo.indexOf("HighPass 24dB/Oct"), f.fx);
    f.w.way(LC).SVF1FreqValue.text = "2500";
    f.w.way(RB).GainValue.text = "-3.5";
    f.w.way(RC).InvertCheck.checked = true;
    // Clears the commands sent by route and selectFilterType so that uploaded holds the upload's
    // commands alone.
    f.port.lines.clear();
    uploadAll(f.w, f.fx);
    out.uploaded = f.port.lines;
    out.status = f.fx.statuses.empty() ? "" : f.fx.statuses.back();

    out.vkd = joinVkdLines(windowToLines(f.w));
    const std::string path = (folder / "written.vkd").string();
    // A separate effects record for the save, so f.fx's last status stays the upload's.
    RecordingEffects quiet;
    fileSaveAs(f.w, path, quiet);
    std::ifstream in(path, std::ios::binary);
    // The whole file is read in binary, so its line endings are compared byte for byte.
    out.savedFile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

    out.responseCsv = responseCsv(f.w, PlotView{PlotQuantity::Magnitude, true});
    AcousticResponse heard;
    heard.response = computeResponse(f.w);
    out.frd = wayFrdText(f.w, LC, heard, false, DriverAssignments{});
    DriverAssignments drivers{};
    drivers[static_cast<std::size_t>(LA)].path = (folder / "woofer.frd").string();
    drivers[static_cast<std::size_t>(LA)].offsetMm = 12.5;
    drivers[static_cast<std::size_t>(LA)].floorHz = 40;
    // The side file is given the configuration's path and names the driver's path in the same
    // folder.
    out.sideFile = sideFileText(path, drivers);

    for (Way way : kAllWays) {
        const WayPanel& p = f.w.way(way);
        // Caption and text are joined with "|" for five controls of every way, so a translated
        // caption or a translated combo text would change the list.
        for (const Control* c : {&p.Frame, &p.LPFLabel, &p.SVF1FreqLabel, &p.InvertCheck, &p.FilterTypeCombo})
            out.captions.push_back(c->caption + "|" + c->text);
    }
    return out;
}

}  // namespace

// The two runs must give equal output in every field but the status. The status check below shows
// that the translator was really asked, so the equalities are not merely runs in which no
// translation happened.
TEST(CoreTranslation, FilesAndDeviceCommandsAreTheSameWithATranslatorInstalled) {
    // One folder for both runs: the side file names paths beside its configuration.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "vk-core-translation";
    // Each run empties the folder first so that no file from the English run can feed the
    // translated one, and the translator stays installed until writeEverything returns.
    auto run = [&](Translator translator) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Installed installed(translator);
        return writeEverything(folder);
    };
    const Written english = run(nullptr);
    const Written translated = run(bracketing);
    std::filesystem::remove_all(folder);

    // Non-empty outputs keep the equalities below from passing on two empty results.
    for (const std::string* text : {&english.vkd, &english.responseCsv, &english.frd, &english.sideFile})
        ASSERT_FALSE(text->empty());
    ASSERT_FALSE(english.uploaded.empty());
    EXPECT_EQ(english.status.substr(0, 9), "Uploaded ");
    ASSERT_EQ(translated.status.substr(0, 1), "[") << "the translator was asked for what the user reads";
    EXPECT_EQ(translated.uploaded, english.uploaded);
    EXPECT_EQ(translated.vkd, english.vkd);
    // The saved file is compared with the English lines, not the translated ones, so it must equal
    // joinVkdLines of windowToLines byte for byte under either language.
    EXPECT_EQ(translated.savedFile, english.vkd) << "the saved file holds exactly the lines";
    EXPECT_EQ(translated.responseCsv, english.responseCsv);
    EXPECT_EQ(translated.frd, english.frd);
    EXPECT_EQ(translated.sideFile, english.sideFile);
    EXPECT_EQ(translated.captions, english.captions);
}
