// A small chart of a preview: level against frequency on a logarithmic
// axis, a few curves, the sum thicker, targets dashed. It shows what would
// come of a choice before anything changes, so it only draws what it is
// given.
#pragma once

#include <QChartView>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
class QLogValueAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace velkaron::ui {

struct PreviewCurve {
    std::string label;
    std::vector<double> db;  // one per grid point (plots/response.h); NaN: not drawn there
    enum class Kind { Way, Sum, Target };
    Kind kind = Kind::Way;
    // The colour of the way it belongs to (ways and their targets alike);
    // negative: the text's colour, as the sum (a target of the sum: red).
    int colour = 0;
    // Per grid point, drawn dashed (outside a driver file's range); empty: solid.
    std::vector<char> dashed;
};

class PreviewChart : public QChartView {
    Q_OBJECT
public:
    explicit PreviewChart(const QString& name, QWidget* parent = nullptr);
    // Draws the curves; the vertical range fits the loudest of them, 50 dB deep.
    void show(const std::vector<PreviewCurve>& curves);
    void clear() { show({}); }
    // What is drawn, for tests and the read-out.
    const std::vector<PreviewCurve>& curves() const { return curves_; }
    std::pair<double, double> verticalRange() const;

protected:
    // The focus is shown as a frame round the chart.
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QChart* chart_;
    QLogValueAxis* frequency_;
    QValueAxis* level_;
    std::vector<PreviewCurve> curves_;
};

}  // namespace velkaron::ui
