#include "plots/frd.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <system_error>
#include <utility>

#include "model/text_lines.h"
#include "model/translation.h"
#include "model/utf8_path.h"

namespace velkaron {

namespace {

constexpr double kPi = std::numbers::pi;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string shortNumber(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// A limit written out in full ("1000000", not "1e+06").
std::string limitText(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

// Splits at every character of `separators`, leaving out empty fields.
std::vector<std::string> splitFields(std::string_view line, std::string_view separators) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || separators.find(line[i]) != std::string_view::npos) {
            if (i > start) fields.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

// The fields of one line. A comma is a decimal comma where semicolons
// separate the fields, or where blanks do and every comma sits between two
// digits ("1000 85,3 -12,5"); otherwise it separates ("1000,85.3,-12.5",
// "1000, 85.3, -12.5").
std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields = splitFields(line, " \t\f\v;");
    if (line.find(',') == std::string_view::npos) return fields;
    bool decimalComma = line.find(';') != std::string_view::npos;
    if (!decimalComma && fields.size() >= 2) {
        decimalComma = std::all_of(fields.begin(), fields.end(), [](const std::string& f) {
            for (std::size_t i = 0; i < f.size(); ++i)
                if (f[i] == ',' && (i == 0 || i + 1 == f.size() || !isDigit(f[i - 1]) || !isDigit(f[i + 1])))
                    return false;
            return true;
        });
    }
    if (!decimalComma) return splitFields(line, " \t\f\v;,");
    for (std::string& f : fields) std::replace(f.begin(), f.end(), ',', '.');
    return fields;
}

// The whole field as a finite number ("+5", "-12.5", "1e3"); false for
// anything else, "nan" and "inf" included.
bool parseNumber(std::string_view field, double& out) {
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty() || field.front() == '+') return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string quoted(const std::string& field) {
    // A field from a binary file may be long and unprintable: show a part.
    std::string shown;
    for (char c : field.substr(0, 24)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (field.size() > 24) shown += "...";
    return "\"" + shown + "\"";
}

// Adds whole turns so that no step between neighbours exceeds 180 degrees.
void unwrap(std::vector<double>& degrees) {
    double turns = 0;
    for (std::size_t i = 1; i < degrees.size(); ++i) {
        const double raw = degrees[i] + turns;
        const double step = raw - degrees[i - 1];
        const double extra = -360.0 * std::round(step / 360.0);
        turns += extra;
        degrees[i] = raw + extra;
    }
}

// --- Minimum phase ---------------------------------------------------------------

// Legendre's chi function chi2(x) = sum x^(2k+1) / (2k+1)^2, by its series
// (for 0 <= x <= 1/2 it converges to double precision in under 30 terms).
double chi2Series(double x) {
    double sum = 0, power = x;
    const double x2 = x * x;
    for (int k = 0; k < 200; ++k) {
        const double n = 2.0 * k + 1.0;
        const double term = power / (n * n);
        sum += term;
        if (term < 1e-18 * sum) break;
        power *= x2;
    }
    return sum;
}

// The integral of Bode's weight ln coth(|t|/2) from 0 to v, odd in v:
// pi^2/4 - 2 chi2(e^-v) for v >= 0. Near 0, where the series would be slow,
// Landen's identity for chi2 with x = tanh(v/2) gives -v ln x + 2 chi2(x).
double weightIntegral(double v) {
    if (v < 0) return -weightIntegral(-v);
    if (v == 0) return 0;
    const double z = std::exp(-v);
    if (z <= 0.5) return kPi * kPi / 4.0 - 2.0 * chi2Series(z);
    const double x = std::tanh(v / 2.0);
    return -v * std::log(x) + 2.0 * chi2Series(x);
}

// The slope of ln|H| over ln f by least squares, over the points within one
// octave of an end of the data; bounded to 48 dB/octave either way, so that
// a ragged end does not reach across the whole band.
double endSlope(const std::vector<double>& u, const std::vector<double>& a, bool top) {
    const std::size_t n = u.size();
    const double octave = std::log(2.0);
    double su = 0, sa = 0, suu = 0, sua = 0;
    std::size_t count = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = top ? n - 1 - k : k;
        if (count >= 2 && std::abs(u[i] - (top ? u[n - 1] : u[0])) > octave) break;
        su += u[i];
        sa += a[i];
        suu += u[i] * u[i];
        sua += u[i] * a[i];
        ++count;
    }
    const double c = static_cast<double>(count);
    const double d = c * suu - su * su;
    if (count < 2 || d <= 0) return 0;
    const double slope = (c * sua - su * sa) / d;
    return std::clamp(slope, -8.0, 8.0);
}

}  // namespace

std::vector<double> minimumPhaseDegrees(const std::vector<double>& hz, const std::vector<double>& db) {
    const std::size_t n = std::min(hz.size(), db.size());
    if (n < 2) return std::vector<double>(n, 0.0);
    std::vector<double> u(n), a(n);
    for (std::size_t i = 0; i < n; ++i) {
        u[i] = std::log(hz[i]);
        a[i] = db[i] * std::log(10.0) / 20.0;  // ln|H|
    }
    // A log-spaced grid across the data, 48 points per octave (fewer only
    // past 21 octaves, beyond any measurement, so that the work, which grows
    // with the square of the points, stays bounded).
    const double span = u[n - 1] - u[0];
    const std::size_t m =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(span / (std::log(2.0) / 48.0))) + 1, 2, 1024);
    const double step = span / static_cast<double>(m - 1);
    std::vector<double> level(m);
    for (std::size_t k = 0, j = 0; k < m; ++k) {
        const double x = u[0] + step * static_cast<double>(k);
        while (j + 2 < n && u[j + 1] < x) ++j;
        // Two frequencies a rounding apart may have one logarithm.
        const double width = u[j + 1] - u[j];
        const double t = width > 0 ? std::clamp((x - u[j]) / width, 0.0, 1.0) : 0.0;
        level[k] = a[j] + t * (a[j + 1] - a[j]);
    }
    // ln|H| is linear between grid points and carries on at the end slopes
    // beyond them, so Bode's integral phi(u0) = 1/pi * integral of
    // dA/du ln coth(|u - u0|/2) du is a sum of exact pieces. On the even grid
    // a piece's weight depends only on its distance from u0 in steps.
    const double low = endSlope(u, a, false), high = endSlope(u, a, true);
    std::vector<double> w(m);  // weightIntegral at whole steps
    for (std::size_t j = 0; j < m; ++j) w[j] = weightIntegral(step * static_cast<double>(j));
    const double wEnd = kPi * kPi / 4.0;
    // piece[d + m - 1]: the weight of the piece from d to d + 1 steps from u0
    // (d from -(m - 1) to m - 2); the weight integral is odd.
    std::vector<double> piece(2 * m - 2);
    auto W = [&](std::ptrdiff_t j) {
        return j < 0 ? -w[static_cast<std::size_t>(-j)] : w[static_cast<std::size_t>(j)];
    };
    const auto mm = static_cast<std::ptrdiff_t>(m);
    for (std::ptrdiff_t d = -(mm - 1); d <= mm - 2; ++d) piece[static_cast<std::size_t>(d + mm - 1)] = W(d + 1) - W(d);
    std::vector<double> slope(m - 1);
    for (std::size_t k = 0; k + 1 < m; ++k) slope[k] = (level[k + 1] - level[k]) / step;
    // The phase at the grid points that the file's frequencies lie between
    // (a sparse file needs few of them).
    auto gridPlace = [&](std::size_t i) {
        const double x = std::clamp((u[i] - u[0]) / step, 0.0, static_cast<double>(m - 1));
        const auto k = std::min(static_cast<std::size_t>(x), m - 2);
        return std::pair{k, x - static_cast<double>(k)};
    };
    std::vector<char> needed(m, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = gridPlace(i).first;
        needed[k] = needed[k + 1] = 1;
    }
    std::vector<double> phase(m);
    for (std::size_t i = 0; i < m; ++i) {
        if (!needed[i]) continue;
        const auto ii = static_cast<std::ptrdiff_t>(i);
        double sum = low * (W(-ii) + wEnd) + high * (wEnd - W(mm - 1 - ii));
        const double* weights = piece.data() + (m - 1 - i);  // weights[k]: the piece k - i steps away
        for (std::size_t k = 0; k + 1 < m; ++k) sum += slope[k] * weights[k];
        phase[i] = sum / kPi * 180.0 / kPi;
    }
    // Back onto the file's own frequencies.
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto [k, t] = gridPlace(i);
        out[i] = phase[k] + t * (phase[k + 1] - phase[k]);
    }
    return out;
}

bool parseFrd(std::string_view bytes, FrdData& out, FrdError& error) {
    if (bytes.size() > kMaxFrdBytes) {
        error = {0, fillText(trText("Drivers", "the file is larger than %1 MB"), {std::to_string(kMaxFrdBytes >> 20)})};
        return false;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);  // a UTF-8 byte order mark
    FrdData data;
    bool started = false, hasPhase = false;
    // CR LF, LF or a lone CR ends a line.
    TextLines lines(bytes, TextLines::Ends::AnyNewline);
    auto fail = [&](std::string reason) {
        error = {lines.number(), std::move(reason)};
        return false;
    };
    std::string_view raw;
    while (lines.next(raw)) {
        const std::string_view line = trim(raw);

        if (line.empty() || std::string_view("*#;'").find(line.front()) != std::string_view::npos) continue;
        const std::vector<std::string> fields = fieldsOf(line);
        if (fields.empty()) continue;
        double hz = 0, db = 0, degrees = 0;
        if (!parseNumber(fields[0], hz)) {
            if (!started) continue;  // a header line
            return fail(fillText(trText("Drivers", "the frequency %1 is not a number"), {quoted(fields[0])}));
        }
        if (fields.size() < 2) return fail(trText("Drivers", "a frequency without a level"));
        if (!parseNumber(fields[1], db))
            return fail(fillText(trText("Drivers", "the level %1 is not a number"), {quoted(fields[1])}));
        if (!started) hasPhase = fields.size() >= 3;
        if (hasPhase) {
            if (fields.size() < 3) return fail(trText("Drivers", "the phase is missing"));
            if (!parseNumber(fields[2], degrees))
                return fail(fillText(trText("Drivers", "the phase %1 is not a number"), {quoted(fields[2])}));
        }
        if (hz <= 0) {
            // A measurement's 0 Hz bin before the data carries no level on a
            // log axis; anything else below or at 0 Hz is a broken file.
            if (hz == 0 && !started) continue;
            return fail(fillText(trText("Drivers", "the frequency %1 Hz is not above 0 Hz"), {shortNumber(hz)}));
        }
        if (hz < kMinFrdHz || hz > kMaxFrdHz)
            return fail(fillText(trText("Drivers", "the frequency %1 Hz is outside %2 Hz to %3 Hz"),
                                 {shortNumber(hz), limitText(kMinFrdHz), limitText(kMaxFrdHz)}));
        if (std::abs(db) > kMaxFrdDb)
            return fail(fillText(trText("Drivers", "the level %1 dB is outside -%2 dB to +%2 dB"),
                                 {shortNumber(db), limitText(kMaxFrdDb)}));
        if (std::abs(degrees) > kMaxFrdDegrees)
            return fail(fillText(trText("Drivers", "the phase %1 degrees is outside -%2 to +%2 degrees"),
                                 {shortNumber(degrees), limitText(kMaxFrdDegrees)}));
        started = true;
        if (!data.hz.empty()) {
            if (hz < data.hz.back())
                return fail(fillText(trText("Drivers", "the frequency goes down: %1 Hz after %2 Hz"),
                                     {shortNumber(hz), shortNumber(data.hz.back())}));
            if (hz == data.hz.back()) continue;  // a repeated frequency: the first one counts
        }
        if (data.hz.size() >= kMaxFrdPoints)
            return fail(fillText(trText("Drivers", "more than %1 data lines"), {std::to_string(kMaxFrdPoints)}));
        data.hz.push_back(hz);
        data.db.push_back(db);
        data.degrees.push_back(degrees);
    }
    if (data.hz.empty()) {
        error = {0, trText("Drivers", "no data: no line holds a frequency and a level")};
        return false;
    }
    if (hasPhase) {
        unwrap(data.degrees);
    } else {
        data.degrees = minimumPhaseDegrees(data.hz, data.db);
        data.minimumPhase = true;
    }
    out = std::move(data);
    return true;
}

bool readFrdFile(const std::string& path, FrdData& out, FrdError& error) {
    const std::filesystem::path p = pathFromUtf8(path);
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = {0, trText("Drivers", "the file cannot be found")};
        return false;
    }
    // A device or a pipe could make the reading wait for ever.
    if (!std::filesystem::is_regular_file(status)) {
        error = {0, trText("Drivers", "not a regular file")};
        return false;
    }
    const auto size = std::filesystem::file_size(p, ec);
    if (!ec && size > kMaxFrdBytes) {
        error = {0, fillText(trText("Drivers", "the file is larger than %1 MB"), {std::to_string(kMaxFrdBytes >> 20)})};
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        error = {0, trText("Drivers", "the file cannot be read")};
        return false;
    }
    // At most one byte past the bound, so that a file that grew since its
    // size was taken is still refused.
    std::string bytes;
    char chunk[1 << 16];
    while (in && bytes.size() <= kMaxFrdBytes) {
        in.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = {0, trText("Drivers", "the file cannot be read")};
        return false;
    }
    return parseFrd(bytes, out, error);
}

std::string frdErrorText(const std::string& path, const FrdError& error) {
    if (error.line <= 0) return fillText(trText("Drivers", "%1: %2"), {path, error.reason});
    return fillText(trText("Drivers", "%1, line %2: %3"), {path, std::to_string(error.line), error.reason});
}

}  // namespace velkaron
