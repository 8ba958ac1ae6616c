/*
 * Turns the arguments after the program name into an Options value and supplies the usage text.
 * parseOptions walks the arguments once, left to right: a flag switch sets its boolean, and every
 * other known switch takes the next argument as its value. The first problem ends the walk with an
 * error that starts with the offending switch. A single-valued switch given twice keeps its last
 * value. --silent-at and --ud-silent-at add to sets, and --wrong-answer and --ud-answer add to
 * maps keyed by N.
 */
#include "options.h"

#include <charconv>

namespace velkaron::sim {

namespace {

// A whole number from 1 up, written in decimal without anything else.
std::optional<long> positive(const std::string& text) {
    // from_chars accepts only decimal digits with an optional leading minus sign. So "+5" and " 5"
    // fail, and "007" gives 7.
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "12x". An out-of-range number sets ec, and "0"
    // or "-3" fail the lower bound, so an empty string also fails here.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Returns a copy of the result with the error set, so the error always names the switch
        // being handled. The options filled in so far come along, but main stops on the error
        // before using them.
        auto fail = [&](const std::string& why) {
            result.error = name + ": " + why;
            return result;
        };
        // Help only sets a flag and parsing goes on, so "--help --bogus" still returns an error.
        // main reports that error before it prints the help.
        if (name == "--help" || name == "-h") {
            result.help = true;
            continue;
        }
        if (name == "--silent") {
            o.silent = true;
            continue;
        }
        if (name == "--no-answer") {
            o.noAnswer = true;
            continue;
        }
        if (name == "--no-line-end") {
            o.noLineEnd = true;
            continue;
        }
        if (name == "--lf-only") {
            o.lfOnly = true;
            continue;
        }
        if (name == "--endless") {
            o.endless = true;
            continue;
        }
        if (name == "--ud-retry-forever") {
            o.udRetryForever = true;
            continue;
        }

        // Every other switch takes a value.
        static const std::set<std::string> withValue = {
            "--version",   "--silent-at", "--wrong-answer", "--hang-up-at",   "--baud",      "--dump-cut",
            "--dump-file", "--ud-answer", "--ud-retry",     "--ud-silent-at", "--image-out", "--log",
            "--state",     "--link",      "--lock-as",      "--wording"};
        // A name missing from both the flag switches above and this set is rejected. "--version"
        // belongs here because it sets the #GV answer rather than printing anything.
        if (!withValue.contains(name)) return fail("unknown switch (see --help)");
        // The switch was the last argument, so it has no value.
        if (i + 1 >= args.size()) return fail("needs a value");
        // The pre-increment consumes the value, so a value that starts with "--" is taken as text
        // and never parsed as a switch.
        const std::string& value = args[++i];

        if (name == "--version") {
            o.version = value;
        } else if (name == "--dump-file") {
            o.dumpFile = value;
        } else if (name == "--wording") {
            // dumpWordingNamed fills in o.wording only for a known name. Anything else fails here.
            if (!dumpWordingNamed(value, o.wording)) return fail("expects own, other or bare");
        } else if (name == "--image-out") {
            o.imageOut = value;
        } else if (name == "--log") {
            o.logFile = value;
        } else if (name == "--state") {
            o.stateFile = value;
        } else if (name == "--link") {
            o.linkPath = value;
        } else if (name == "--lock-as") {
            // Linux keeps at most 15 characters of a process name set with PR_SET_NAME, and main
            // later passes this value to prctl.
            if (value.empty() || value.size() > 15) return fail("expects a process name of 1 to 15 characters");
            o.lockAs = value;
        } else if (name == "--wrong-answer" || name == "--ud-answer") {
            // N=TEXT; TEXT may be empty (an empty answer line) and may hold "=".
            const std::size_t eq = value.find('=');
            // The split is at the first "=". So "3=a=b" gives N 3 and TEXT "a=b", "3=" gives an
            // empty TEXT, and "=x" fails because positive("") fails. Giving the same N twice
            // replaces the earlier TEXT.
            const auto n = eq == std::string::npos ? std::nullopt : positive(value.substr(0, eq));
            if (!n) return fail("expects N=TEXT with N from 1");
            (name == "--wrong-answer" ? o.wrongAnswer : o.udAnswer)[*n] = value.substr(eq + 1);
        } else {
            // The six switches left (--silent-at, --hang-up-at, --baud, --dump-cut, --ud-retry and
            // --ud-silent-at) all take a positive number. Exactly one of the tests below matches.
            const auto n = positive(value);
            if (!n) return fail("expects a whole number from 1");
            // The two silent-at sets collect every N given, and a repeated N is stored once. The
            // other four switches overwrite, so "--baud 9600 --baud 19200" leaves 19200.
            if (name == "--silent-at") o.silentAt.insert(*n);
            if (name == "--hang-up-at") o.hangUpAt = *n;
            if (name == "--baud") o.baud = *n;
            if (name == "--dump-cut") o.dumpCut = *n;
            if (name == "--ud-retry") o.udRetry = *n;
            if (name == "--ud-silent-at") o.udSilentAt.insert(*n);
        }
    }
    // Reaching this point means no error. help may still be set, and the options hold everything
    // parsed.
    return result;
}

std::string helpText() {
    return R"(Usage: velkaron-sim [SWITCH]...

A Velkaron crossover in software, served on a pseudo-terminal. Prints the
terminal's path and a newline, then serves until SIGTERM or SIGINT (exit 0).
The host may open and close the terminal at will; output that the host had
not read when it closed the terminal is dropped, as a closed port loses it.

Every command line (ending in LF, a CR before it is dropped, empty lines are
ignored) is echoed with CR LF and answered with one line and CR LF: "OK" for
the set commands #SP #SF #SL #SI #SM #SR, the configuration dump for #GC, the
version for #GV, "READY" for #US, "OK" for #UD and #UE, "ERROR" for anything
malformed or unknown. The device starts with its factory settings.

In the switches below, N counts received command lines from 1 (every line,
#GC and #UD included); for the --ud-* switches N counts received #UD lines.
A command that gets no answer (silenced, --no-answer) or a wrong one changes
nothing in the device.

  --version TEXT       answer #GV with TEXT (default "Velkaron V1.00")
  --silent             read every line but never echo nor answer
  --silent-at N        the N-th command gets neither echo nor answer (repeatable)
  --no-answer          echo every line but send no answer
  --no-line-end        send answers without their final CR LF (the echo keeps it)
  --lf-only            end every line sent (echo, answers, dump) with LF alone
  --endless            answer every line with bytes and no line end that never
                       stop while the host keeps the terminal open (no echo)
  --wrong-answer N=TEXT
                       answer the N-th command TEXT instead; that command changes
                       nothing (repeatable)
  --hang-up-at N       on the N-th command close the terminal and exit 0
  --baud B             pace both directions at B baud, 10 bits a character
  --dump-cut N         #GC sends only the first N lines of its dump (no end line)
  --dump-file FILE     #GC sends FILE's lines instead of the dump
  --wording WORDS      word the dump's labels and the other texts the host never
                       examines otherwise: "own" (default), "other" (other
                       labels, lower-case second choices, remote off as FF, a
                       checksum and blank lines before the end line) or "bare"
                       (blank labels, no separators, remote off as an empty code)
  --ud-answer N=TEXT   answer the N-th #UD TEXT; the record is written unless
                       TEXT is "RETRY" (repeatable)
  --ud-retry N         answer each #UD record "RETRY" the first N times it
                       arrives in a row, then take it
  --ud-retry-forever   answer every #UD "RETRY"
  --ud-silent-at N     the N-th #UD gets neither echo nor answer (repeatable)
  --image-out FILE     on #UE write the image as raw binary to FILE: the bytes
                       from address 0x0800 up to the highest byte written, every
                       byte no record wrote being 0xFF; #US starts a new image
  --log FILE           append every received command line to FILE
  --state FILE         keep FILE holding the device's settings as JSON
  --link PATH          also make PATH a symbolic link to the terminal
  --lock-as NAME       hold the terminal's lock file (LCK..pts_N in /var/lock or
                       the first lock folder that will do) and its own slave end
                       under the process name NAME, as another program holding
                       the port would; the terminal then serves nobody else
  --help               show this text

A #UD record is the Intel HEX record without ":" (byte count, address, type,
data padded with 00 to at least 16 bytes, checksum); records that are not such
a record, whose checksum is wrong, whose type is not 00 or whose address is
below 0x0800 are answered "ERROR".
)";
}

}  // namespace velkaron::sim
