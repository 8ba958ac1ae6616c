// The subcommands that talk to the crossover (ports, commands, upload,
// apply, download, connect). Each runs the window's own sequences over the serial port, or,
// for the dry run, over a device that echoes every line and says "OK".
#include <QCoreApplication>
#include <iostream>
#include <string_view>

#include "cli/arguments.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "cli/connection.h"
#include "cli/show.h"
#include "device/scripted_port.h"
#include "device/way_commands.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "model/routing.h"
#include "model/shell.h"
#include "plots/drivers.h"
#include "plots/protection.h"
#include "readback/compare.h"
#include "readback/crossover_session.h"
#include "readback/download.h"
#include "readback/protected_send.h"
#include "serial/system_port.h"

namespace velkaron::cli {

namespace {

// Every subcommand in this file reports a bad command line the same way: the subcommand's name and
// the problem, then that subcommand's usage text, all on standard error, with kUsage as the exit
// status.
int usageError(const char* subcommand, const std::string& problem, const char* usage) {
    std::cerr << "velkaron-cli " << subcommand << ": " << problem << '\n' << usage;
    return kUsage;
}

}  // namespace

// One QCoreApplication is built on the first call and kept for the rest of the program. Its argc
// and argv are static because Qt needs them to stay valid as long as the application exists. The
// subcommands that talk to a real serial port call this before making a serial::SystemPort. The
// dry run in runCommands does not.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "velkaron-cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Types NAME into COM Ports, unchecks "Download configuration at connection" and presses OK.
// Connecting this way reads nothing from the device. runConnect does the same steps by hand with
// the box checked instead. The result of serialOk is not looked at here.
void connectTo(Window& w, const std::string& name) {
    typeComPort(w, name);
    w.serial.SerialDownloadCheck.checked = false;
    serialOk(w);
}

namespace {

// The files vector gathers the positional arguments that readArguments leaves over. The optionals
// stay empty for options that were not given.
struct DeviceArguments {
    std::optional<std::string> way, port, out;
    std::vector<std::string> files;
};

// Prints each line sent as "> LINE" and its answer as "< ANSWER"; the
// configuration dump is many lines, each printed so.
void printExchanges(CliEffects& fx) {
    // A null answer prints only the sent line. Otherwise each line of the answer is printed with
    // its own "< " prefix.
    fx.onExchange = [](const std::string& line, const std::string* answer) {
        std::cout << "> " << line << '\n';
        if (answer) {
            // Splits the answer at each '\n' and drops a trailing '\r' from every piece. For
            // example, "A\r\nB" prints "< A" and then "< B". "OK\n" prints only "< OK", because
            // start then equals the size and the loop ends.
            std::string::size_type start = 0;
            while (start < answer->size()) {
                std::string::size_type end = answer->find('\n', start);
                if (end == std::string::npos) end = answer->size();
                std::string text = answer->substr(start, end - start);
                if (!text.empty() && text.back() == '\r') text.pop_back();
                std::cout << "< " << text << '\n';
                start = end + 1;
            }
            // An empty answer never enters the loop. It still prints one bare "< " line, so the
            // user can see that an answer came.
            if (answer->empty()) std::cout << "< \n";
        }
        // Flushing after each exchange shows the lines as they happen. Without it they could wait
        // in the buffer until a long upload ends.
        std::cout.flush();
    };
}

// Reads FILE and the options a device subcommand takes.
std::optional<std::string> readDeviceArguments(int argc, char** argv, DeviceArguments& args, bool takesWay,
                                               bool takesPort) {
    // --way is offered only when takesWay is set, and --port and -o only together when takesPort
    // is set. commands asks for the first, apply for both, and upload for the port alone.
    std::vector<NamedOption> options;
    if (takesWay) options.push_back({"--way", &args.way});
    if (takesPort) {
        options.push_back({"--port", &args.port});
        options.push_back({"-o", &args.out});
    }
    if (auto problem = readArguments(argc, argv, options, args.files)) return problem;
    // There must be exactly one FILE.
    if (args.files.empty()) return "FILE is missing";
    if (args.files.size() > 1) return "more than one FILE";
    // --port is required only where it is offered. --way stays optional here; runSend checks it
    // for apply.
    if (takesPort && !args.port) return "--port is missing";
    return std::nullopt;
}

// Apply of one way, or the full upload, on an opened window.
void sendWays(Window& w, const std::optional<Way>& way, CliEffects& fx) {
    // A way given means that way's Apply. No way means the whole "Upload full configuration".
    if (way)
        applyWay(w, *way, fx);
    else
        uploadAll(w, fx);
}

const char* const kCommandsUsage =
    "usage: velkaron-cli commands FILE.vkd [--way WAY]\n"
    "Prints every command line that \"Upload full configuration\" (or WAY's Apply) would send for FILE,\n"
    "one a line, as if a port were chosen and every answer were \"OK\". No port is opened.\n";

const char* const kSendUsage =
    "usage: velkaron-cli upload FILE.vkd --port NAME [--changed-only] [--verify] [--unprotected] [-o OUT.vkd]\n"
    "       velkaron-cli apply FILE.vkd --way WAY --port NAME [--unprotected] [-o OUT.vkd]\n"
    "Opens FILE, connects to NAME (a serial device path, or \"COM n\" on Windows) and runs \"Upload full\n"
    "configuration\" (or WAY's Apply). Prints each line sent as \"> LINE\" and its answer as \"< ANSWER\".\n"
    "With -o, saves the window to OUT afterwards: the values the hardware realizes.\n"
    "--changed-only (\"Upload differences\"): reads the device's configuration first and sends only the\n"
    "general configuration commands and way Applies of what differs. --verify: reads the configuration\n"
    "back afterwards and compares (exit 1 and the differences on standard error when they differ).\n"
    "A way protected in the side file beside FILE (it plays nothing below its floor) that what is sent\n"
    "would leave louder than -12 dB below its floor stops the command before anything is sent (exit 1,\n"
    "the way, frequency and level on standard error); --unprotected sends it anyway.\n";

// Whether the protected ways allow the send; false after saying which way is
// hurt, where and how much. A side file that cannot be read protects nothing
// that can be known, so it stops the send as well.
bool protectionAllows(const Window& w, const std::optional<std::string>& file, const PlannedSend& send,
                      CliEffects& fx) {
    // With no FILE, with "-", or with a window that has no filename, there is no side file to look
    // for beside FILE, so no way counts as protected.
    if (!file || *file == "-" || w.filename.empty()) return true;
    DriverAssignments side{};
    FrdError error;
    // Only a Refused read stops the send. Any other result goes on to the breach check with
    // whatever side holds.
    if (readDriversFile(w.filename, side, error) == DriversFileResult::Refused) {
        fx.notify({"cannot read " + frdErrorText(driversFilePath(w.filename), error) +
                       "; the protected ways are not known, so nothing was sent (--unprotected sends anyway)",
                   "Protected way", Icon::Warning});
        return false;
    }
    // Every breach gets its own warning before the decision, so the user sees each hurt way and
    // not only the first one.
    const std::vector<ProtectionBreach> breaches = sendBreaches(w, floorsOf(side), send);
    for (const ProtectionBreach& b : breaches) fx.notify({breachText(b), "Protected way", Icon::Warning});
    if (breaches.empty()) return true;
    std::cerr << "Nothing was sent; --unprotected sends it anyway.\n";
    return false;
}

// The shared body of upload and apply; oneWay chooses apply. The switches are read before
// readDeviceArguments, which only knows options that take a value. --changed-only and --verify are
// looked for only for upload.
int runSend(const char* subcommand, int argc, char** argv, bool oneWay) {
    if (wantsHelp(argc, argv)) {
        std::cout << kSendUsage;
        return kOk;
    }
    bool changedOnly = false, verify = false;
    const bool unprotected = takeSwitch(argc, argv, "--unprotected");
    if (!oneWay) {
        changedOnly = takeSwitch(argc, argv, "--changed-only");
        verify = takeSwitch(argc, argv, "--verify");
    }
    DeviceArguments args;
    if (auto problem = readDeviceArguments(argc, argv, args, oneWay, true))
        return usageError(subcommand, *problem, kSendUsage);
    std::optional<Way> way;
    if (oneWay) {
        Way parsed;
        // readDeviceArguments leaves --way optional, but apply cannot run without it.
        if (!args.way) return usageError(subcommand, "--way is missing", kSendUsage);
        if (!parseWayCode(*args.way, parsed)) return usageError(subcommand, "unknown way " + *args.way, kSendUsage);
        way = parsed;
    }

    application();
    CliEffects fx;
    int status = kOk;
    std::optional<Document> opened = openDocument(args.files.front(), fx, status);
    // A file that was read with any problem is not sent to the device.
    if (!opened || status != kOk) return kFailed;
    Window& w = opened->window();
    connectTo(w, *args.port);
    // The protection check runs before a SystemPort is made and given to fx. When it fails,
    // nothing has been sent.
    if (!unprotected &&
        !protectionAllows(w, args.files.front(),
                          way ? PlannedSend{PlannedSend::Kind::Apply, *way} : PlannedSend{PlannedSend::Kind::Upload},
                          fx))
        return kFailed;

    serial::SystemPort port;
    fx.port = &port;
    printExchanges(fx);
    bool verified = true;
    if (oneWay) {
        sendWays(w, way, fx);
    } else {
        // The window's actions: verify reads the crossover back only after an
        // upload that went out whole.
        CrossoverSession session;
        // With verify set, the session reads the crossover back after an upload that went out
        // whole.
        session.verifyAfterUpload = verify;
        const SessionReport report = changedOnly ? session.uploadDifferences(w, fx) : session.upload(w, fx);
        if (verify) {
            // The result counts as verified only when the read-back happened, found a
            // configuration, and that configuration agrees. Differences are printed only when a
            // read-back produced them.
            verified = report.verified && report.found && report.found->agrees();
            if (report.verified && report.found)
                for (const Difference& d : report.found->differences) std::cerr << differenceLine(d) << '\n';
        }
    }
    // Messages are counted before saving, so only messages from the send itself decide the exit
    // status. A failed save returns kFailed on its own.
    const int messages = fx.messageCount;
    if (args.out && !saveDocument(*opened, *args.out, fx)) return kFailed;
    return messages == 0 && verified ? kOk : kFailed;
}

}  // namespace

int runPorts(int argc, char** argv) {
    // Any argument other than help is a usage error: the text goes to standard error and the exit
    // is kUsage. With help, the same text goes to standard output and the exit is kOk.
    if (wantsHelp(argc, argv) || argc > 0) {
        (argc > 0 && !wantsHelp(argc, argv) ? std::cerr : std::cout)
            << "usage: velkaron-cli ports\nLists the ports the COM Ports dialog offers, \"Offline\" first, one a line; "
               "what a port\n"
               "is (USB product, maker, VID:PID) follows its name after a tab where the system knows it.\n";
        return wantsHelp(argc, argv) ? kOk : kUsage;
    }
    application();
    // "Offline" comes first, as it does in the COM Ports dialog, before the ports the system
    // lists.
    std::cout << "Offline\n";
    // What a port is follows its name after a tab, where the system knows it.
    for (const serial::PortDescription& port : serial::describePorts())
        std::cout << port.name << (port.description.empty() ? "" : "\t" + port.description) << '\n';
    return kOk;
}

int runCommands(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kCommandsUsage;
        return kOk;
    }
    DeviceArguments args;
    if (auto problem = readDeviceArguments(argc, argv, args, true, false))
        return usageError("commands", *problem, kCommandsUsage);
    std::optional<Way> way;
    if (args.way) {
        Way parsed;
        if (!parseWayCode(*args.way, parsed)) return usageError("commands", "unknown way " + *args.way, kCommandsUsage);
        way = parsed;
    }

    CliEffects fx;
    int status = kOk;
    // The window is only read and never saved, so openWindow is enough here and no Document is
    // kept.
    std::optional<Window> opened = openWindow(args.files.front(), fx, status);
    if (!opened || status != kOk) return kFailed;
    Window& w = *opened;

    // The scripted port stands in for the device. Every exchange succeeds, and no real port or
    // QCoreApplication is needed.
    ScriptedPort dryRun;
    fx.port = &dryRun;
    // The answer is ignored. Each sent line is printed bare, one per line, with no "> " prefix, so
    // scripts can use the output as it is.
    fx.onExchange = [](const std::string& line, const std::string*) { std::cout << line << '\n'; };
    // Any name but "Offline" stands for a chosen port; none is opened.
    w.serial.comports.putText("dry run");
    sendWays(w, way, fx);
    // Any message raised while building the commands makes the exit kFailed, even though every
    // line was printed.
    return fx.messageCount == 0 ? kOk : kFailed;
}

int runUpload(int argc, char** argv) {
    return runSend("upload", argc, argv, false);
}

int runApply(int argc, char** argv) {
    return runSend("apply", argc, argv, true);
}

namespace {

const char* const kDownloadUsage =
    "usage: velkaron-cli download --port NAME [-o OUT.vkd]\n"
    "Connects to NAME and runs \"Download configuration to file\": reads the device's configuration and\n"
    "writes it as a configuration file to OUT, or its bytes to standard output. Nothing is written when\n"
    "the configuration cannot be read.\n";

const char* const kConnectUsage =
    "usage: velkaron-cli connect --port NAME [FILE.vkd]\n"
    "A fresh window (after opening FILE when given) chooses NAME in COM Ports and presses OK with\n"
    "\"Download configuration at connection\" checked, so the device's configuration is loaded into the\n"
    "window. Prints the window's state as \"show\" does.\n";

}  // namespace

int runDownload(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kDownloadUsage;
        return kOk;
    }
    DeviceArguments args;
    if (auto problem = readArguments(argc, argv, {{"--port", &args.port}, {"-o", &args.out}}, args.files))
        return usageError("download", *problem, kDownloadUsage);
    // download reads from the device, so it takes no FILE at all.
    if (!args.files.empty()) return usageError("download", "unexpected " + args.files.front(), kDownloadUsage);
    if (!args.port) return usageError("download", "--port is missing", kDownloadUsage);

    application();
    CliEffects fx;
    // The configuration comes from the device, so it is loaded into a fresh window rather than one
    // opened from a file.
    Window w = freshWindow(fx);
    serial::SystemPort port;
    fx.port = &port;
    connectTo(w, *args.port);
    const std::optional<ConfigurationDump> dump = fetchConfiguration(w, fx);
    // When the configuration cannot be fetched, nothing is written to OUT or to standard output.
    if (!dump) return kFailed;
    // The configuration read from the crossover says what its drivers are:
    // none. An old side file beside OUT is removed, as Save removes it, so
    // that it cannot lend the download drivers and floors that are not its
    // own (one that cannot be read is kept, and keeps its protection unknown).
    if (!saveConfigurationBytes(joinVkdLines(dumpToLines(*dump)), knownSideFile({}), args.out.value_or("-"), fx))
        return kFailed;
    return fx.messageCount == 0 ? kOk : kFailed;
}

int runConnect(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kConnectUsage;
        return kOk;
    }
    DeviceArguments args;
    if (auto problem = readArguments(argc, argv, {{"--port", &args.port}}, args.files))
        return usageError("connect", *problem, kConnectUsage);
    if (args.files.size() > 1) return usageError("connect", "more than one FILE", kConnectUsage);
    if (!args.port) return usageError("connect", "--port is missing", kConnectUsage);

    application();
    CliEffects fx;
    int status = kOk;
    std::optional<std::string> file;
    if (!args.files.empty()) file = args.files.front();
    std::optional<Window> opened = openWindow(file, fx, status);
    // Here the status from openWindow is returned as it is, where the other subcommands turn a
    // failed open into kFailed.
    if (!opened) return status;
    Window& w = *opened;

    serial::SystemPort port;
    fx.port = &port;
    // COM Ports: NAME typed in, OK with the download at connection checked.
    typeComPort(w, *args.port);
    // Checking the download box makes OK load the device's configuration. downloadIntoWindow runs
    // only when serialOk reports success.
    w.serial.SerialDownloadCheck.checked = true;
    if (serialOk(w)) downloadIntoWindow(w, fx);
    // Prints with an indent of two spaces and leaves non-ASCII characters unescaped. Invalid UTF-8
    // is replaced with U+FFFD instead of throwing an exception.
    std::cout << windowJson(w).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // status is checked again because opening FILE can give back a window while still reporting a
    // problem.
    return status == kOk && fx.messageCount == 0 ? kOk : kFailed;
}

namespace {

const char* const kDiffUsage =
    "usage: velkaron-cli diff FILE.vkd --port NAME [--codes]\n"
    "\"Compare with crossover\": opens FILE, connects to NAME, reads the device's configuration (sends\n"
    "\"#GC\" and nothing else) and prints one line per difference in the window's words,\n"
    "\"WAY, LABEL: window VALUE, crossover VALUE\" (\"Way A Left, 2 Poles Low Pass Freq.: window 1006 Hz,\n"
    "crossover 497 Hz\"). Values are compared as the hardware holds them (taps, gain codes, path words).\n"
    "--codes prints the stable form for scripts instead: \"WAY FIELD: window TEXT, crossover TEXT\", WAY\n"
    "Config or LA ... RC, FIELD the control's name (\"LA SVF1FreqValue: window 1006, crossover 497\").\n"
    "Exit status 0 when they agree, 3 when they differ, 1 when the device could not be read.\n";

}  // namespace

int runDiff(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kDiffUsage;
        return kOk;
    }
    // --codes chooses the stable form for scripts in place of the window's words.
    const bool codes = takeSwitch(argc, argv, "--codes");
    DeviceArguments args;
    if (auto problem = readArguments(argc, argv, {{"--port", &args.port}}, args.files))
        return usageError("diff", *problem, kDiffUsage);
    if (args.files.empty()) return usageError("diff", "FILE is missing", kDiffUsage);
    if (args.files.size() > 1) return usageError("diff", "more than one FILE", kDiffUsage);
    if (!args.port) return usageError("diff", "--port is missing", kDiffUsage);

    application();
    CliEffects fx;
    int status = kOk;
    std::optional<Window> opened = openWindow(args.files.front(), fx, status);
    if (!opened || status != kOk) return kFailed;
    Window& w = *opened;

    serial::SystemPort port;
    fx.port = &port;
    connectTo(w, *args.port);
    const std::optional<Comparison> found = compareWithCrossover(w, fx);
    // A crossover that could not be read ends with kFailed, not kDifferent.
    if (!found) return kFailed;
    for (const Difference& d : found->differences) std::cout << (codes ? differenceCode(d) : differenceLine(d)) << '\n';
    std::cout.flush();
    // If standard output failed, for example through a closed pipe, a missing difference could
    // look like agreement, so the exit is kFailed.
    if (!std::cout) return kFailed;
    // The exit is kDifferent when at least one difference was printed, and kOk when there were
    // none.
    return found->agrees() ? kOk : kDifferent;
}

}  // namespace velkaron::cli
