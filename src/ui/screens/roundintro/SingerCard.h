#pragma once

#include "game/Player.h"
#include "ui/kit/PictureCache.h"

#include <QWidget>

namespace vocalyte {

class RenderCache;

/// The round intro's card of the singer whose turn it is: the avatar in a large bubble, the name
/// (wrapping onto more lines when long) and whether this singer opens the round or follows, on a dark
/// rounded panel 380 points wide at most.
class SingerCard : public QWidget {
    Q_OBJECT
public:
    explicit SingerCard(RenderCache& cache, QWidget* parent = nullptr);

    void setSinger(const Player& player, bool singsFirst);
    QString name() const { return m_name; }
    QString turnLabel() const;

    /// The avatar bubble's square within the card.
    QRectF bubbleRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    void drawContents(QPainter& painter) const;

    static constexpr int maxWidth = 380;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The name's block: as wide as its longest line, within the card's padded width.
    QSizeF nameSize(qreal width) const;

    RenderCache& m_cache;
    QString m_name;
    Player m_player;
    bool m_singsFirst = true;
    /// The card drawn once and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
