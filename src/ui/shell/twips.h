// Window geometry is given in twips, 1/1440 inch, at the screen's logical
// resolution: 15 twips to a pixel at 96 dpi.
#pragma once

#include <QRect>
#include <QSize>
#include <cmath>

namespace velkaron::ui {

class Twips {
public:
    explicit Twips(double dpi = 96.0) : dpi_(dpi > 0 ? dpi : 96.0) {}

    int px(int twips) const { return static_cast<int>(std::lround(twips * dpi_ / 1440.0)); }
    int twips(int px) const { return static_cast<int>(std::lround(px * 1440.0 / dpi_)); }
    QRect rect(int left, int top, int width, int height) const { return {px(left), px(top), px(width), px(height)}; }
    QSize size(int width, int height) const { return {px(width), px(height)}; }
    double dpi() const { return dpi_; }

private:
    double dpi_;
};

}  // namespace velkaron::ui
