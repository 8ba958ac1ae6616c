// The settings sheet drawn with QPainter: one A4 page, as PDF through Qt GUI
// (QPdfWriter; no print support needed), or on any paint device a window
// gives it (a printer, a preview).
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

#include "sheet/sheet_content.h"

class QPainter;

namespace velkaron {

// Draws the sheet inside `page` (in the painter's device units), at
// `dotsPerMm` device units a millimetre.
void paintSheet(QPainter& painter, const QRectF& page, double dotsPerMm, const SheetContent& sheet);

// The sheet as a one-page A4 PDF document titled `title`; empty when Qt
// could not make it.
QByteArray sheetPdf(const SheetContent& sheet, const QString& title);

}  // namespace velkaron
