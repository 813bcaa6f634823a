#pragma once

// Pictures of a song list's rows: as the list keeps them, and drawn afresh.

#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickView.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vocalyte::songpick_fixtures {

// Edges blended over a clear picture first may round one step apart from edges blended directly.
inline int largestChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return 255;
    }
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

/// The list's picture of row `index` over a clear background, and the row drawn afresh the same way.
inline std::pair<QImage, QImage> keptAndFresh(SongPickView& view, SongListView& list, int index) {
    const QRect place = list.rowRect(index);
    QImage kept(place.size(), QImage::Format_ARGB32_Premultiplied);
    kept.fill(Qt::transparent);
    list.render(&kept, QPoint(), QRegion(place), QWidget::DrawChildren);
    QImage fresh(place.size(), QImage::Format_ARGB32_Premultiplied);
    fresh.fill(Qt::transparent);
    QPainter painter(&fresh);
    list.row(index).paint(painter, view.cache(), QRectF(QPointF(), place.size()), view.artwork());
    return {kept, fresh};
}

} // namespace vocalyte::songpick_fixtures
