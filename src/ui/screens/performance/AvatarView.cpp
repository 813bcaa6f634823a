/*
 * Paints the singer's avatar in a frame: with an avatar it fills the frame; without one, a box 0.7
 * of each side centred on the frame gets the placeholder, e.g. a 40×40 frame gives 28×28.
 */
#include "ui/screens/performance/AvatarView.h"

#include "ui/kit/AvatarImage.h"

namespace vocalyte::performance {

namespace {
constexpr qreal placeholderOpacity = 0.4;
constexpr qreal placeholderShare = 0.7;
} // namespace

void paintAvatarView(QPainter& painter, RenderCache& cache, const QRectF& frame,
                     const std::optional<Avatar>& avatar) {
    if (avatar) {
        AvatarImage::paint(painter, cache, frame, avatar, placeholderOpacity);
        return;
    }
    QRectF placeholder(0, 0, frame.width() * placeholderShare, frame.height() * placeholderShare);
    placeholder.moveCenter(frame.center());
    AvatarImage::paint(painter, cache, placeholder, std::nullopt, placeholderOpacity);
}

} // namespace vocalyte::performance
