/*
 * Turns a SheetContent into one drawn page. sheetPdf opens a PDF writer on an in-memory buffer
 * (A4, 600 dpi, 12 mm margins) and hands its painter to paintSheet. paintSheet lays the sheet out
 * from the top down: title, general block, the left and right way rows, notes, then the charts in
 * the height that is left, and the footer at the bottom. Each block drawer returns the height it
 * used, so the next one starts below it. All sizes go through Page, which turns millimetres into
 * device units with the given dotsPerMm, so the same layout draws on any device whose resolution
 * is known.
 */
#include "sheet/sheet_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "plots/axis_ticks.h"

namespace velkaron {

namespace {

// Colours that stay apart on paper and in grey: ways in order, the sum black.
const QColor kWayColours[] = {QColor(0x1f, 0x5f, 0xb4), QColor(0xc8, 0x32, 0x1e), QColor(0x2c, 0x8c, 0x3c)};
// Titles and values use the first colour; labels, ticks, notes and footer the second; title rules
// and the chart frame the third; grid lines the fourth.
const QColor kText(0x20, 0x20, 0x20);
const QColor kMuted(0x60, 0x60, 0x60);
const QColor kRule(0xb0, 0xb0, 0xb0);
const QColor kGrid(0xdc, 0xdc, 0xdc);

// The frequency axis is logarithmic over this span, a ratio of 1400. For example, xOf puts 1000 Hz
// at log(62.5)/log(1400) ≈ 0.57 of the plot width.
constexpr double kLowestHz = 16;
constexpr double kHighestHz = 22400;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Millimetres in device units, and text in points.
class Page {
public:
    // Keeps a reference to the painter, so the painter must outlive the Page.
    Page(QPainter& painter, double dotsPerMm) : p(painter), dots(dotsPerMm) {}
    double mm(double v) const { return v * dots; }
    // DejaVu Sans is asked for by name; the sans-serif hint steers Qt's fallback where that family
    // is missing.
    QFont font(double points, bool bold = false, bool italic = false) const {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points);
        f.setBold(bold);
        f.setItalic(italic);
        // No ligatures: "fi" stays two letters, so the page's text reads back
        // (and searches) as written.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }
    // The width is in millimetres. Flat caps end a line exactly at its end point, so grid lines
    // and swatches do not overshoot.
    QPen pen(const QColor& colour, double widthMm, Qt::PenStyle style = Qt::SolidLine) const {
        QPen pen(colour, mm(widthMm), style, Qt::FlatCap, Qt::RoundJoin);
        return pen;
    }
    QPainter& p;
    double dots;
};

// Writes one line of text with its left edge at x and its baseline at y.
void write(Page& page, double x, double y, const QString& s, const QFont& font, const QColor& colour) {
    page.p.setFont(font);
    page.p.setPen(colour);
    page.p.drawText(QPointF(x, y), s);
}

// Measured on the painter's device, so the width matches the resolution it is drawn at; the text
// ends at `right`.
void writeRight(Page& page, double right, double y, const QString& s, const QFont& font, const QColor& colour) {
    const QFontMetricsF metrics(font, page.p.device());
    write(page, right - metrics.horizontalAdvance(s), y, s, font, colour);
}

// Half the measured advance to the left of `centre`, so a tick label sits centred under its grid
// line.
void writeCentred(Page& page, double centre, double y, const QString& s, const QFont& font, const QColor& colour) {
    const QFontMetricsF metrics(font, page.p.device());
    write(page, centre - metrics.horizontalAdvance(s) / 2, y, s, font, colour);
}

// A block of rows in a column: its title, then label on the left and value
// on the right of each row. Returns the height used.
double drawBlock(Page& page, const SheetBlock& block, double x, double y, double width, const QColor& mark) {
    const QFont titleFont = page.font(8.5, true);
    const QFont labelFont = page.font(7.2);
    const QFont valueFont = page.font(7.2, true);
    const double line = page.mm(3.55);
    // The first baseline is 3.4 mm below the block's top; rows follow 3.55 mm apart.
    double at = y + page.mm(3.4);
    // An invalid QColor (drawWays passes one for letter -1) means no coloured bar, and the title
    // starts at x.
    if (mark.isValid()) {
        // A bar 1.2 mm wide beside the title; the title moves 2.2 mm right to clear it.
        page.p.fillRect(QRectF(x, y + page.mm(0.6), page.mm(1.2), page.mm(3.4)), mark);
        write(page, x + page.mm(2.2), at, text(block.title), titleFont, kText);
    } else {
        write(page, x, at, text(block.title), titleFont, kText);
    }
    // The rule lies 1.2 mm below the title's baseline, and the first row's baseline one line below
    // that.
    at += page.mm(1.2);
    page.p.setPen(page.pen(kRule, 0.2));
    page.p.drawLine(QPointF(x, at), QPointF(x + width, at));
    const QFontMetricsF valueMetrics(valueFont, page.p.device());
    const QFontMetricsF labelMetrics(labelFont, page.p.device());
    for (const SheetRow& row : block.rows) {
        at += line;
        // A long value (a driver file's name) gives way in its middle.
        const double room = width - labelMetrics.horizontalAdvance(text(row.label)) - page.mm(2);
        const QString value = valueMetrics.elidedText(text(row.value), Qt::ElideMiddle, std::max(room, page.mm(8)));
        write(page, x, at, text(row.label), labelFont, kMuted);
        writeRight(page, x + width, at, value, valueFont, kText);
    }
    // From y to the last baseline plus 1.5 mm. A block with no rows still takes 3.4 + 1.2 + 1.5 =
    // 6.1 mm.
    return at - y + page.mm(1.5);
}

QColor letterColour(int letter) {
    // Any negative letter is black; letters above 2 take the third colour.
    return letter < 0 ? QColor(Qt::black) : kWayColours[std::min(letter, 2)];
}

// A row of up to three way blocks side by side; returns its height.
double drawWays(Page& page, const std::vector<SheetBlock>& ways, double x, double y, double width) {
    const double gap = page.mm(5);
    // Always three columns with two 5 mm gaps, whatever the count, so the ways line up across
    // rows. On a 186 mm wide page each column is (186 - 10) / 3 ≈ 58.7 mm.
    const double column = (width - 2 * gap) / 3;
    double height = 0;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        const double used = drawBlock(page, ways[i], x + static_cast<double>(i) * (column + gap), y, column,
                                      ways[i].letter < 0 ? QColor() : letterColour(ways[i].letter));
        // The tallest block sets the row's height, so the next row clears all of them.
        height = std::max(height, used);
    }
    return height;
}

// The general configuration in four columns.
double drawGeneral(Page& page, const SheetBlock& general, double x, double y, double width) {
    const QFont titleFont = page.font(8.5, true);
    const QFont labelFont = page.font(7.2);
    const QFont valueFont = page.font(7.2, true);
    double at = y + page.mm(3.4);
    write(page, x, at, text(general.title), titleFont, kText);
    at += page.mm(1.2);
    page.p.setPen(page.pen(kRule, 0.2));
    page.p.drawLine(QPointF(x, at), QPointF(x + width, at));
    const int columns = 4;
    const double gap = page.mm(4);
    const double column = (width - (columns - 1) * gap) / columns;
    const double top = at;
    for (std::size_t i = 0; i < general.rows.size(); ++i) {
        // Rows fill across, then down: row i goes in column i % 4 on line i / 4 + 1. With 10 rows,
        // rows 8 and 9 take the first two columns of the third line.
        const double cx = x + static_cast<double>(i % columns) * (column + gap);
        const double cy = top + page.mm(3.55) * static_cast<double>(i / columns + 1);
        write(page, cx, cy, text(general.rows[i].label), labelFont, kMuted);
        writeRight(page, cx + column, cy, text(general.rows[i].value), valueFont, kText);
    }
    // Rounds up: 10 rows need 3 lines, 8 rows need 2, none need 0.
    const std::size_t lines = (general.rows.size() + columns - 1) / columns;
    return top - y + page.mm(3.55) * static_cast<double>(lines) + page.mm(1.5);
}

// A curve takes the colour of the way heading its chain; a sum is black.
QColor curveColour(const SheetChart& chart, std::size_t index) {
    // A sum is black whatever its letter.
    if (chart.curves[index].isSum) return Qt::black;
    // Without a letter for this curve, its index stands in as the letter, so the first curves take
    // the way colours in order.
    return letterColour(index < chart.letters.size() ? chart.letters[index] : static_cast<int>(index));
}

// One chart: title, frame, grid with labelled ticks, curves, legend.
void drawChart(Page& page, const SheetChart& chart, const QRectF& area) {
    const QFont titleFont = page.font(7.8, true);
    const QFont tickFont = page.font(6.2);
    const QFont legendFont = page.font(6.6);
    const QFontMetricsF tickMetrics(tickFont, page.p.device());
    write(page, area.left(), area.top() + page.mm(3), text(chart.title), titleFont, kText);

    // A chart over time has a linear axis from the first to the last time; otherwise the axis is
    // the fixed logarithmic frequency span.
    const bool overTime = !chart.ms.empty();
    // A range that is empty or inverted becomes low to low + 1, so yOf never divides by zero.
    const double low = chart.low, high = chart.high > chart.low ? chart.high : chart.low + 1;
    const double first = overTime ? chart.ms.front() : kLowestHz;
    const double last = overTime ? chart.ms.back() : kHighestHz;
    const double legendHeight = page.mm(4);
    // Insets: 10 mm on the left for value labels, 7.5 mm at the top for the title, and 5.5 mm
    // below for tick labels and units, above the 4 mm legend band.
    const QRectF plot(area.left() + page.mm(10), area.top() + page.mm(7.5), area.width() - page.mm(11),
                      area.height() - page.mm(7.5) - page.mm(5.5) - legendHeight);
    auto xOf = [&](double x) {
        const double share = overTime ? (x - first) / (last - first) : std::log(x / first) / std::log(last / first);
        return plot.left() + plot.width() * share;
    };
    // low sits on the bottom edge and high on the top. For example, with -60 to 20 dB, 0 dB is
    // 60/80 = 75 % of the way up.
    auto yOf = [&](double v) { return plot.bottom() - plot.height() * (v - low) / (high - low); };

    // Grid and ticks.
    const int maxLabels = std::max(3, static_cast<int>(plot.width() / page.mm(7)));
    const std::vector<AxisTick> across =
        overTime ? valueTicks(first, last, std::max(3, static_cast<int>(plot.width() / page.mm(9))))
                 : frequencyTicks(first, last, maxLabels);
    for (const AxisTick& t : across) {
        const double x = xOf(t.value);
        // Ticks without a label are minor: a thinner line (0.1 mm instead of 0.18 mm) and no text.
        page.p.setPen(page.pen(kGrid, t.label.empty() ? 0.1 : 0.18));
        page.p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (!t.label.empty()) writeCentred(page, x, plot.bottom() + page.mm(2.9), text(t.label), tickFont, kMuted);
    }
    const int maxValueLabels = std::max(3, static_cast<int>(plot.height() / page.mm(4.5)));
    for (const AxisTick& t : valueTicks(low, high, maxValueLabels)) {
        const double y = yOf(t.value);
        page.p.setPen(page.pen(kGrid, 0.18));
        page.p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        // The baseline is dropped by part of the ascent, so the label sits roughly centred on its
        // grid line.
        writeRight(page, plot.left() - page.mm(1), y + tickMetrics.ascent() / 2.5, text(t.label), tickFont, kMuted);
    }
    // The units: of time or frequency at the end of their axis, of the
    // values over theirs.
    writeRight(page, plot.right(), plot.bottom() + page.mm(5.5), overTime ? QStringLiteral("ms") : QStringLiteral("Hz"),
               tickFont, kMuted);
    if (!chart.unit.empty())
        writeRight(page, plot.left() - page.mm(1), plot.top() - page.mm(1.6), text(chart.unit), tickFont, kMuted);

    // The curves, clipped to the plot; a phase that wraps is drawn in pieces,
    // and points outside a driver file's range dashed.
    const std::vector<float>& grid = PlotFrequencies();
    // save and restore bracket the clip and antialiasing, so the frame and the legend are drawn
    // unclipped.
    page.p.save();
    page.p.setClipRect(plot);
    page.p.setRenderHint(QPainter::Antialiasing);
    // With -60 to 20 dB the floor is -140 dB, so a -597 dB value is drawn at -140, outside the
    // clip. The line dives off the bottom edge instead of to a far-off coordinate.
    const double floor = low - (high - low);  // far below (a notch's -597 dB) stays just below
    for (std::size_t ci = 0; ci < chart.curves.size(); ++ci) {
        const Curve& curve = chart.curves[ci];
        const QColor colour = curveColour(chart, ci);
        const std::vector<char>* dashed =
            ci < chart.dashed.size() && !chart.dashed[ci].empty() ? &chart.dashed[ci] : nullptr;
        const double width = curve.isSum ? 0.45 : 0.3;
        // Only as many points as both the values and their x positions cover; extra values are
        // ignored.
        const std::size_t n = std::min(curve.values.size(), overTime ? chart.ms.size() : grid.size());
        // Runs of points with one style are drawn as one line, so that a
        // dash pattern carries on from point to point.
        QPainterPath path;
        bool started = false;  // a path holding only its first point still counts as empty
        bool dashing = false;
        // Draws the current run in its style, if it holds a segment, then starts an empty path.
        // Resetting `started` makes the next point open the new run with moveTo.
        auto flush = [&] {
            if (!path.isEmpty()) {
                page.p.setPen(page.pen(colour, width, dashing ? Qt::DashLine : Qt::SolidLine));
                page.p.drawPath(path);
            }
            path = QPainterPath();
            started = false;
        };
        for (std::size_t i = 0; i < n; ++i) {
            const double v = curve.values[i];
            // A NaN or infinite value leaves a gap: the run ends and the next finite point starts
            // a new one.
            if (!std::isfinite(v)) {
                flush();
                continue;
            }
            const QPointF point(xOf(overTime ? chart.ms[i] : static_cast<double>(grid[i])), yOf(std::max(v, floor)));
            // Dashed only where a dash list exists and covers this point; past its end the curve
            // is solid.
            const bool dash = dashed && i < dashed->size() && (*dashed)[i];
            // In a phase chart, consecutive values more than 180 apart start a new piece. For
            // example, 170 then -175 differ by 345, so no near-vertical line crosses the plot.
            const bool wrapped = chart.wraps && i > 0 && std::abs(v - curve.values[i - 1]) > 180;
            if (!started || wrapped) {
                flush();
                dashing = dash;
                path.moveTo(point);
                started = true;
            } else if (dash != dashing) {
                path.lineTo(point);
                flush();
                dashing = dash;
                path.moveTo(point);
                started = true;
            } else {
                path.lineTo(point);
            }
        }
        // Draws the last run, which no later point flushed.
        flush();
    }
    page.p.restore();
    // The frame is drawn after the curves and on top of them. With no brush, the rectangle is not
    // filled over them.
    page.p.setPen(page.pen(kRule, 0.25));
    page.p.setBrush(Qt::NoBrush);
    page.p.drawRect(plot);

    // The legend below the axis labels.
    double x = plot.left();
    // Legend entries run left to right on one line: a 4 mm swatch 0.9 mm above the baseline, then
    // the label, then 3 mm before the next entry.
    const double y = area.bottom() - page.mm(0.8);
    const QFontMetricsF legendMetrics(legendFont, page.p.device());
    for (std::size_t ci = 0; ci < chart.curves.size(); ++ci) {
        const Curve& curve = chart.curves[ci];
        const QColor colour = curveColour(chart, ci);
        page.p.setPen(page.pen(colour, curve.isSum ? 0.45 : 0.3));
        page.p.drawLine(QPointF(x, y - page.mm(0.9)), QPointF(x + page.mm(4), y - page.mm(0.9)));
        x += page.mm(5);
        write(page, x, y, text(curve.label), legendFont, kText);
        x += legendMetrics.horizontalAdvance(text(curve.label)) + page.mm(3);
    }
}

}  // namespace

void paintSheet(QPainter& painter, const QRectF& pageRect, double dotsPerMm, const SheetContent& sheet) {
    Page page(painter, dotsPerMm);
    const double x = pageRect.left(), width = pageRect.width();
    double y = pageRect.top();

    // The title's baseline is 5 mm down and the subtitle's 10 mm; blocks start 13 mm down.
    write(page, x, y + page.mm(5), text(sheet.title), page.font(14, true), kText);
    write(page, x, y + page.mm(10), text(sheet.subtitle), page.font(8), kMuted);
    y += page.mm(13);

    y += drawGeneral(page, sheet.general, x, y, width) + page.mm(2);
    y += drawWays(page, sheet.left, x, y, width) + page.mm(2);
    // The right channel's row appears only when it has ways.
    if (!sheet.right.empty()) y += drawWays(page, sheet.right, x, y, width) + page.mm(2);
    for (const std::string& note : sheet.notes) {
        // One italic line per note, 3.3 mm apart.
        y += page.mm(3.3);
        write(page, x, y, text(note), page.font(7, false, true), kMuted);
    }
    y += page.mm(3);

    // The charts fill what is left above the footer: one row per channel,
    // level on the left, phase on the right.
    const double footer = page.mm(5);
    const double bottom = pageRect.bottom() - footer;
    // Two charts per row, level then phase. An odd count leaves the last row with one chart on the
    // left; 6 charts make 3 rows.
    const std::size_t rows = (sheet.charts.size() + 1) / 2;
    // With no charts, or no height left below the notes, no chart is drawn; the footer still is.
    if (rows > 0 && bottom > y) {
        // The rows share the height that is left, each at most 90 mm. The bottom 2 mm of each row
        // stays blank as a gap.
        const double rowHeight = std::min((bottom - y) / static_cast<double>(rows), page.mm(90));
        const double gap = page.mm(6);
        const double chartWidth = (width - gap) / 2;
        for (std::size_t i = 0; i < sheet.charts.size(); ++i) {
            const QRectF area(x + static_cast<double>(i % 2) * (chartWidth + gap),
                              y + static_cast<double>(i / 2) * rowHeight, chartWidth, rowHeight - page.mm(2));
            drawChart(page, sheet.charts[i], area);
        }
    }
    // The footer's baseline is 1 mm above the page's bottom, in the 5 mm band kept free of charts.
    write(page, x, pageRect.bottom() - page.mm(1), text(sheet.footer), page.font(6.5), kMuted);
}

QByteArray sheetPdf(const SheetContent& sheet, const QString& title) {
    QByteArray bytes;
    // The buffer writes into `bytes`, which is returned once the writer is done.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velkaron Configurator"));
        // At 600 dpi, dotsPerMm is 600 / 25.4 ≈ 23.6 device units a millimetre.
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                         QPageLayout::Millimeter));
        QPainter painter;
        // If the painter cannot start, the result is empty, which the module reports as Failed.
        if (!painter.begin(&writer)) return {};
        const double dotsPerMm = writer.resolution() / 25.4;
        // The writer's width and height are those of the area inside the margins, about 186 × 273
        // mm on A4, and the painter's origin is that area's corner.
        const QRectF page(0, 0, writer.width(), writer.height());
        paintSheet(painter, page, dotsPerMm, sheet);
        painter.end();
    }
    buffer.close();
    return bytes;
}

}  // namespace velkaron
