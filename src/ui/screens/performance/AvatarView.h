#pragma once

#include "game/Avatar.h"

#include <QRectF>

#include <optional>

class QPainter;

namespace vocalyte {
class RenderCache;
}

namespace vocalyte::performance {

/// The singer's avatar in a square `frame` of side d: the avatar picture, or without one the placeholder
/// picture fitted into 0.7 d at opacity 0.4.
void paintAvatarView(QPainter& painter, RenderCache& cache, const QRectF& frame,
                     const std::optional<Avatar>& avatar);

} // namespace vocalyte::performance
