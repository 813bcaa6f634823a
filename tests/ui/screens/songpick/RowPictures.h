#pragma once

// Pictures of a song list's rows: as the list keeps them, and drawn afresh.

#include "support/ImageDifference.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickView.h"

#include <QImage>
#include <QPainter>

#include <utility>

namespace vocalyte::songpick_fixtures {

using testsupport::largestChannelDifference;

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
