/*
 * Builds the waiting card as a stack of children over one space backdrop: a content layer that
 * paints the glow, titles, singer chip and preparing text, plus the artwork view, the spinner and
 * the change-song button. `layoutFor` is the single source of positions. The content layer reads
 * it when painting, and `resizeEvent` reads it to move the artwork and the spinner, so the painted
 * glow and the artwork widget stay aligned. The fonts and spacing constants here feed both the
 * measuring and the painting, so a change to one shows in both.
 */
#include "ui/screens/performance/PreparingCard.h"

#include "library/Song.h"
#include "ui/kit/ActivityIndicator.h"
#include "ui/kit/AvatarImage.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SongArtworkView.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/screens/performance/CapsuleButton.h"
#include "ui/screens/performance/StageLayout.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte::performance {

namespace {

constexpr int spinnerSide = 32;

constexpr qreal columnSpacing = 28.0;
constexpr qreal titleSpacing = 8.0;
constexpr qreal textSideRoom = 40.0;
constexpr qreal chipAvatarSide = 28.0;
constexpr qreal chipSpacing = 8.0;
constexpr qreal chipHorizontalPadding = 16.0;
constexpr qreal chipVerticalPadding = 8.0;
constexpr qreal spinnerSpacing = 12.0;
constexpr qreal bottomPadding = 60.0;
constexpr qreal artworkRadius = 20.0;
constexpr int titleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

QFont titleFont() {
    return fonts::face(u"Orbitron-Bold", 28);
}
QFont artistFont() {
    return fonts::face(u"Poppins-Medium", 16);
}
QFont chipFont() {
    return fonts::face(u"Poppins-Bold", 13);
}
QFont preparingFont() {
    return fonts::face(u"Orbitron-Bold", 12);
}

QRectF wrappedBounds(const QFont& font, const QString& text, qreal width) {
    // The 10000-high box lets wrapping take all the height it needs, so the returned height is
    // that of the fully wrapped text.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 10000), titleFlags, text);
}

} // namespace

/// The card's painted pieces, over its backdrop: the artwork's glow, the titles, the singer's chip and the
/// preparing text. They do not change while the card shows, so they are painted once.
class PreparingCard::Content : public QWidget {
public:
    explicit Content(PreparingCard& card)
        : QWidget(&card)
        , m_card(card) {
        // The translucent background lets the backdrop show through. Passing mouse events through
        // lets clicks reach the widgets beneath.
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // A new size moves every piece, so the kept picture is dropped and repainted on the next
    // paint.
    void resizeEvent(QResizeEvent*) override { m_picture.invalidate(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_picture.draw(
            painter, size(), 0, [this](QPainter& content) { paint(content); }, rect());
    }

private:
    void paint(QPainter& painter) const {
        // The layout is computed from the same size that the card used when it placed the artwork,
        // so the glow lands under the artwork widget.
        const Layout layout = m_card.layoutFor(size());
        glow::drawShadow(painter, m_card.m_cache,
                         shapes::continuousRoundedRect(layout.artwork, artworkRadius),
                         {Color::withOpacity(Color::accentBlue(), 0.3), 20.0, {}});
        paintTitles(painter, layout.titles);
        if (m_card.showsSingerChip()) {
            paintChip(painter, layout.singerChip);
        }
        painter.setFont(preparingFont());
        painter.setPen(Color::withOpacity(Qt::white, 0.5));
        painter.drawText(layout.preparing, Qt::AlignCenter | Qt::TextSingleLine, preparingText());
    }

    void paintTitles(QPainter& painter, const QRectF& titles) const {
        const QRectF title(titles.left(), titles.top(), titles.width(),
                           wrappedBounds(titleFont(), m_card.m_title, titles.width()).height());
        // Two glow passes, of radius 4 and then 8, are drawn beneath the white title to make a
        // layered halo.
        glow::drawTextGlow(painter, m_card.m_cache, title, titleFlags, m_card.m_title, titleFont(),
                           {Color::accentBlue(), 4.0, {}});
        glow::drawTextGlow(painter, m_card.m_cache, title, titleFlags, m_card.m_title, titleFont(),
                           {Color::accentBlue(), 8.0, {}});
        painter.setFont(titleFont());
        painter.setPen(Qt::white);
        painter.drawText(title, titleFlags, m_card.m_title);
        painter.setFont(artistFont());
        painter.setPen(Color::withOpacity(Qt::white, 0.6));
        // The artist takes what remains of the titles box below the title. Since that box is title
        // height plus spacing plus artist height, this is exactly the artist's wrapped height.
        painter.drawText(QRectF(titles.left(), title.bottom() + titleSpacing, titles.width(),
                                titles.bottom() - title.bottom() - titleSpacing),
                         titleFlags, m_card.m_artist);
    }

    void paintChip(QPainter& painter, const QRectF& chip) const {
        painter.setPen(QPen(Color::withOpacity(Color::accentBlue(), 0.5), 1.5));
        painter.drawPath(shapes::capsule(chip));
        qreal left = chip.left() + chipHorizontalPadding;
        // Without an avatar the text starts right after the padding; with one, it moves right by
        // the avatar's side and the chip spacing.
        if (m_card.m_avatar) {
            AvatarImage::paint(
                painter, m_card.m_cache,
                QRectF(left, chip.center().y() - chipAvatarSide / 2.0, chipAvatarSide, chipAvatarSide),
                m_card.m_avatar, 0.4);
            left += chipAvatarSide + chipSpacing;
        }
        painter.setFont(chipFont());
        painter.setPen(Color::accentBlue());
        // The text runs to the chip's right edge. The chip was sized to the text's advance plus
        // padding, so the text fits on one line.
        painter.drawText(QRectF(left, chip.top(), chip.right() - left, chip.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_card.singerChipText());
    }

    PreparingCard& m_card;
    PictureCache m_picture;
};

PreparingCard::PreparingCard(const Song& song, net::HttpSession& http, const QString& playerName,
                             std::optional<Avatar> avatar, std::function<void()> changeSong,
                             const AnimationClock& clock, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_title(song.title())
    , m_artist(song.artist())
    , m_playerName(playerName)
    , m_avatar(std::move(avatar))
    , m_backdrop(new SpaceBackgroundView({false, false, false, UFOStyle::none}, clock, cache, this))
    , m_content(new Content(*this))
    , m_artwork(new SongArtworkView(song, artworkSide, artworkRadius, http, cache, this))
    , m_spinner(new ActivityIndicator(Color::accentBlue(), spinnerSide, clock, this))
    , m_changeSong(new CapsuleButton(CapsuleButton::changeSong(), std::move(changeSong), cache, this)) {
    // Sibling widgets created later stack above earlier ones, so the backdrop lies at the bottom
    // and the content layer above it. The artwork, spinner and button lie on top. The artwork lets
    // mouse events through so it never swallows a click.
    m_artwork->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString PreparingCard::preparingText() {
    return QStringLiteral("PREPARING YOUR STAGE...");
}

PreparingCard::Layout PreparingCard::layoutFor(const QSize& size) const {
    const qreal width = size.width();
    // The titles keep 40 points clear on each side. Too narrow a card gives 0 rather than a
    // negative width.
    const qreal textWidth = std::max(0.0, width - 2 * textSideRoom);
    const qreal titleHeight = wrappedBounds(titleFont(), m_title, textWidth).height();
    const qreal artistHeight = wrappedBounds(artistFont(), m_artist, textWidth).height();
    const qreal titlesHeight = titleHeight + titleSpacing + artistHeight;

    const QFontMetricsF chipMetrics(chipFont());
    // For a name 100 points wide with an avatar, the chip is 100 + 32 + 36 = 168 wide. Its height
    // is the larger of the font height and 28, plus 16.
    qreal chipWidth = chipMetrics.horizontalAdvance(singerChipText()) + 2 * chipHorizontalPadding;
    qreal chipHeight = chipMetrics.height();
    if (m_avatar) {
        chipWidth += chipAvatarSide + chipSpacing;
        chipHeight = std::max(chipHeight, chipAvatarSide);
    }
    chipHeight += 2 * chipVerticalPadding;

    const qreal preparingHeight = QFontMetricsF(preparingFont()).height();
    // The bottom block is the spinner, its spacing, one line of preparing text and 60 points of
    // padding under it.
    const qreal bottomHeight = spinnerSide + spinnerSpacing + preparingHeight + bottomPadding;

    // Two flexible gaps, above the artwork and above the spinner, share what the pieces leave.
    const int items = showsSingerChip() ? 6 : 5;
    const qreal fixed = artworkSide + titlesHeight + (showsSingerChip() ? chipHeight : 0.0) + bottomHeight;
    // The height left after the pieces and spacings is split equally into the two gaps. For
    // example, a 900-high card with the chip and 600 points of pieces gives (900 − 600 − 140) / 2
    // = 80. A card too short for the column gets 0, and the column then runs past the bottom.
    const qreal gap = std::max(0.0, (size.height() - fixed - columnSpacing * (items - 1)) / 2.0);

    Layout layout;
    // The first flexible gap plus one spacing sits above the artwork.
    qreal top = gap + columnSpacing;
    layout.artwork = QRectF((width - artworkSide) / 2.0, top, artworkSide, artworkSide);
    top += artworkSide + columnSpacing;
    layout.titles = QRectF(textSideRoom, top, textWidth, titlesHeight);
    top += titlesHeight + columnSpacing;
    if (showsSingerChip()) {
        layout.singerChip = QRectF((width - chipWidth) / 2.0, top, chipWidth, chipHeight);
        top += chipHeight + columnSpacing;
    }
    // The second flexible gap plus one spacing sits above the spinner, so the column fills the
    // card's height exactly whenever the gap is not clamped.
    top += gap + columnSpacing;
    layout.spinner = QRectF((width - spinnerSide) / 2.0, top, spinnerSide, spinnerSide);
    // The preparing text spans the card's full width, so centring it matches the centred spinner
    // above it.
    layout.preparing = QRectF(0, layout.spinner.bottom() + spinnerSpacing, width, preparingHeight);
    return layout;
}

void PreparingCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The backdrop and the content layer cover the whole card. Only the artwork and the spinner
    // follow the computed layout.
    m_backdrop->setGeometry(rect());
    m_content->setGeometry(rect());
    const Layout layout = layoutFor(size());
    // `toPoint` rounds to whole pixels, so the artwork can sit up to half a point away from the
    // painted glow's rectangle.
    m_artwork->move(layout.artwork.topLeft().toPoint());
    m_spinner->move(layout.spinner.topLeft().toPoint());
    // The change-song button keeps the same top-left position as on the stage, whatever the card's
    // size.
    m_changeSong->placeCapsule(
        QPoint(static_cast<int>(stage::changeSongLeading), static_cast<int>(stage::topInset)));
}

} // namespace vocalyte::performance
