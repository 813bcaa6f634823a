#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QPainter;

namespace vocalyte {
class RenderCache;
}

namespace vocalyte::symbols {

/// The screens name their symbols as the platform did ("play.fill"); each name maps to one icon of
/// the bundled icon set, drawn tinted in any colour at any size.

/// The icon file (without ".svg") that draws `name`; none for a name the table does not know.
std::optional<QString> iconFor(QStringView name);

/// Every symbol name of the table.
QStringList names();

/// The symbol tinted with `color`, rendered to a square of `pixels`; null for an unknown name.
QImage rendered(RenderCache& cache, QStringView name, int pixels, const QColor& color);

/// Draws the symbol tinted with `color`, fitted and centred in `box`. An unknown name draws nothing and
/// returns false.
bool draw(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& box, const QColor& color);

/// Draws the symbol like `draw`, its lines thickened by about `weight` points on every side: the icons'
/// lines are regular, where a heavy title beside them needs a bold symbol. Returns false for an unknown
/// name.
bool drawBold(QPainter& painter, RenderCache& cache, QStringView name, const QRectF& box, const QColor& color,
              qreal weight);

/// The side of the square a symbol takes beside text of `fontSize` points.
qreal sideFor(qreal fontSize);

} // namespace vocalyte::symbols
