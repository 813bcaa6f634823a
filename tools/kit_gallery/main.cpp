// Renders each piece of the interface kit, and the space backdrop with each screen's options, into PNG
// files, so the look can be checked by eye.  vocalyte_kit_gallery <output folder>

#include "GalleryApplication.h"
#include "game/Avatar.h"
#include "library/Song.h"
#include "platform/net/HttpSession.h"
#include "ui/kit/AvatarBubble.h"
#include "ui/kit/AvatarImage.h"
#include "ui/kit/BackButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/GenreTileArtwork.h"
#include "ui/kit/Images.h"
#include "ui/kit/Palette.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/SectionLabel.h"
#include "ui/kit/SelectingChip.h"
#include "ui/kit/SongArtworkView.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/VocalyteDarkButton.h"
#include "ui/kit/VocalyteGlassButton.h"
#include "ui/kit/VocalytePrimaryButton.h"

#include <QPainter>

#include <functional>

using namespace vocalyte;

namespace {

// Makes a sheet of the given size, filled with the space backdrop gradient, that the pieces are
// painted onto.
QImage canvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(image.rect(), LinearGradient::spaceBackdrop(image.rect()));
    return image;
}

// Lays widgets out left to right in rows on a backdrop-coloured sheet.
void sheet(const QString& name, int width, const std::vector<QWidget*>& widgets) {
    int x = 20;
    int y = 20;
    int rowHeight = 0;
    std::vector<QPoint> places;
    for (QWidget* widget : widgets) {
        widget->resize(widget->sizeHint());
        // A widget that would cross the 20-point right margin starts a new row unless it is the
        // first in its row, so an over-wide widget gets its own row and no empty row is left.
        // Example: on a 1200 sheet, a 200-wide widget at x = 1000 ends at 1200, past 1180, so it
        // wraps.
        if (x + widget->width() > width - 20 && x > 20) {
            x = 20;
            y += rowHeight + 20;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += widget->width() + 20;
        rowHeight = std::max(rowHeight, widget->height());
    }
    // The height is known only after the layout pass: the top of the last row, plus its tallest
    // widget, plus the 20-point bottom margin.
    QImage image = canvas(QSize(width, y + rowHeight + 20));
    QPainter painter(&image);
    for (size_t i = 0; i < widgets.size(); ++i) {
        // Only DrawChildren is passed and DrawWindowBackground is not, so the backdrop shows
        // wherever a widget leaves pixels unpainted.
        widgets[i]->render(&painter, places[i], QRegion(), QWidget::DrawChildren);
    }
    painter.end();
    tools::GalleryApplication::save(image, name);
    // The sheet takes ownership of every widget and deletes each one after saving, so callers must
    // not use them afterwards.
    for (QWidget* widget : widgets) {
        delete widget;
    }
}

void palette() {
    const std::vector<std::pair<const char*, QColor>> colours{
        {"spaceNavy", Color::spaceNavy()},
        {"panelIndigo", Color::panelIndigo()},
        {"panelBlue", Color::panelBlue()},
        {"accentBlue", Color::accentBlue()},
        {"accentCyan", Color::accentCyan()},
        {"inkBlue", Color::inkBlue()},
        {"textPrimary", Color::textPrimary()},
        {"buttonGlow", Color::buttonGlow()},
        {"buttonHighlight", Color::buttonHighlight()},
        {"accentPurple", Color::accentPurple()},
        {"buttonFill", Color::buttonFill()},
        {"gold", Color::gold()},
        {"bronze", Color::bronze()},
        {"warning", Color::warning()},
    };
    QImage image = canvas(QSize(140 * 7, 2 * 150));
    QPainter painter(&image);
    painter.setFont(fonts::face(u"Poppins-Medium", 12));
    for (size_t i = 0; i < colours.size(); ++i) {
        // There are seven swatches per row, 140 apart, and rows are 150 apart. Example: the ninth
        // colour (i = 8) goes to column 1 of row 1, at (150, 160).
        const QRectF swatch(10 + (i % 7) * 140.0, 10 + (i / 7) * 150.0, 120, 100);
        painter.fillRect(swatch, colours[i].second);
        painter.setPen(Qt::white);
        // The label box starts 110 below the swatch top, 10 below its bottom, and is trimmed by 70
        // to 30 high.
        painter.drawText(swatch.translated(0, 110).adjusted(0, 0, 0, -70), Qt::AlignLeft, colours[i].first);
    }
    painter.end();
    tools::GalleryApplication::save(image, QStringLiteral("palette"));
}

void fontsSheet(RenderCache& cache) {
    QImage image = canvas(QSize(900, 560));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    qreal y = 20;
    // Each bundled face takes a 48-high band at size 30. The system text styles follow 28 apart,
    // and then the avatars.
    for (const char16_t* face : fonts::faceNames) {
        painter.setFont(fonts::face(face, 30));
        painter.drawText(QRectF(20, y, 860, 44), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf16(face) + QStringLiteral(" Ready to Battle ?"));
        y += 48;
    }
    for (auto [style, label] : {std::pair{fonts::TextStyle::title2, "title 2"},
                                {fonts::TextStyle::title3, "title 3"},
                                {fonts::TextStyle::headline, "headline"},
                                {fonts::TextStyle::body, "body"},
                                {fonts::TextStyle::caption, "caption"}}) {
        painter.setFont(fonts::textStyle(style));
        painter.drawText(QRectF(20, y, 860, 26), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("System %1: the quick brown fox").arg(QLatin1String(label)));
        y += 28;
    }
    qreal x = 20;
    // Avatars are drawn 64 square and 72 apart from x = 20, 10 below the last line of text.
    for (const Avatar& avatar : Avatar::all()) {
        AvatarImage::paint(painter, cache, QRectF(x, y + 10, 64, 64), avatar, 0.4);
        x += 72;
    }
    painter.end();
    tools::GalleryApplication::save(image, QStringLiteral("fonts"));
}

void symbolsSheet(RenderCache& cache) {
    const QStringList names = symbols::names();
    const int columns = 6;
    // The row count is the name count divided by the column count, rounded up. For 13 names in 6
    // columns, (13 + 5) / 6 = 3 rows of 70.
    QImage image =
        canvas(QSize(columns * 150, ((static_cast<int>(names.size()) + columns - 1) / columns) * 70));
    QPainter painter(&image);
    painter.setFont(fonts::system(10));
    for (int i = 0; i < names.size(); ++i) {
        const QPointF at(10 + (i % columns) * 150.0, 10 + (i / columns) * 70.0);
        symbols::draw(painter, cache, names[i], QRectF(at, QSizeF(28, 28)),
                      i % 2 ? Color::accentBlue() : Qt::white);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(at + QPointF(0, 32), QSizeF(145, 20)), Qt::AlignLeft, names[i]);
    }
    painter.end();
    tools::GalleryApplication::save(image, QStringLiteral("symbols"));
}

void imagesSheet(RenderCache& cache) {
    const QStringList names{
        "bg-stars",
        "comet",
        "planet",
        "moon",
        "moon-side",
        "ufo-purple",
        "ufo-red",
        "ufo-green",
        "ufo-yellow",
        "ufo-lime-jumbo",
        "ufo-purple-jumbo",
        "ufo-spotlight",
        "space-deck",
        "space-board-blank",
        "avatar-placeholder",
        "logo-vocalyte",
        "capsule-2",
        "capsule-3",
        "capsule-4",
        "capsule-5",
    };
    const int columns = 4;
    const QSizeF cell(300, 220);
    QImage image =
        canvas(QSize(columns * 320, ((static_cast<int>(names.size()) + columns - 1) / columns) * 250));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setFont(fonts::system(11));
    for (int i = 0; i < names.size(); ++i) {
        const QRectF frame(QPointF(10 + (i % columns) * 320.0, 10 + (i / columns) * 250.0), cell);
        painter.setPen(QColor(255, 255, 255, 40));
        // The faint outline drawn first marks the cell's 300 × 220 bounds, so the way each picture
        // fits in it can be seen.
        painter.drawRect(frame);
        images::drawFit(painter, cache, names[i], frame);
        painter.setPen(Qt::white);
        // Moved down by 222 and trimmed by 200, the label box is 20 high and sits just under the
        // frame, inside the 250-point row.
        painter.drawText(frame.translated(0, 222).adjusted(0, 0, 0, -200), Qt::AlignLeft, names[i]);
    }
    painter.end();
    tools::GalleryApplication::save(image, QStringLiteral("images"));
}

void sharedViews(const ManualAnimationClock& clock, RenderCache& cache) {
    // Only the titles are set, so each view shows its no-artwork look for two different titles.
    Song named({.title = QStringLiteral("Starlight Serenade")});
    Song other({.title = QStringLiteral("Neon Nights")});
    // The songs have no artwork address, so nothing is fetched.
    net::HttpSession http;
    std::vector<QWidget*> widgets{
        new SongArtworkView(named, 56, 10, http, cache),
        new SongArtworkView(other, 120, 16, http, cache),
    };
    for (DisplayGenre genre : allDisplayGenres) {
        widgets.push_back(new GenreTileArtwork(genre, 150, 16, cache));
    }
    widgets.push_back(new GenreTileArtwork(DisplayGenre::hipHop, 80, 12, cache));
    // The indices 3 and 5 used here need at least six entries in Avatar::all().
    widgets.push_back(new AvatarImage(Avatar::all()[3], 82, 0.4, cache));
    // std::nullopt gives the view with no avatar chosen.
    widgets.push_back(new AvatarImage(std::nullopt, 52, 0.4, cache));
    widgets.push_back(new AvatarBubble(Avatar::all()[0], 140, true, clock, cache));
    widgets.push_back(new AvatarBubble(Avatar::all()[3], 140, false, clock, cache));
    widgets.push_back(new AvatarBubble(std::nullopt, 44, false, clock, cache));
    widgets.push_back(new AvatarBubble(Avatar::all()[5], 44, true, clock, cache));
    widgets.push_back(new SelectingChip(QStringLiteral("P2"), cache));
    widgets.push_back(new SelectingChip(QStringLiteral("ALEX"), cache));
    widgets.push_back(new SectionLabel(QStringLiteral("CHOOSE YOUR AVATAR"), 15, 0.8));
    widgets.push_back(new BackButton([] {}, cache));
    sheet(QStringLiteral("shared-views"), 1200, widgets);
}

void buttons(ManualAnimationClock& clock, RenderCache& cache) {
    auto* play = new VocalytePrimaryButton([] {}, QStringLiteral("PLAY"), QStringLiteral("play.fill"),
                                           Color::accentBlue(), [] {}, clock, cache);
    auto* hovered =
        new VocalytePrimaryButton([] {}, QStringLiteral("Pick a Song"), QStringLiteral("music.note.list"),
                                  Color::accentBlue(), [] {}, clock, cache);
    // Hover and disabled states are set before the shared clock moves on, so that by the time the
    // sheet is drawn, whatever they set running has had two seconds on the clock.
    hovered->setHovered(true);
    auto* disabled = new VocalytePrimaryButton([] {}, QStringLiteral("START THE BATTLE"), std::nullopt,
                                               Color::accentBlue(), [] {}, clock, cache);
    disabled->setEnabled(false);
    auto* dark = new VocalyteDarkButton(
        QStringLiteral("BACK TO HOME"), [] {}, clock);
    auto* darkHovered = new VocalyteDarkButton(
        QStringLiteral("BACK TO HOME"), [] {}, clock);
    darkHovered->hoverScale().setHovering(true);
    // advance moves the clock on from its current time. The views made above all follow the clock,
    // so all of them are drawn at that later time.
    clock.advance(2.0);
    sheet(QStringLiteral("buttons"), 1200,
          {play, hovered, disabled,
           new VocalyteGlassButton(
               QStringLiteral("Exit to Home"), QStringLiteral("arrow.right.square"), [] {}, cache),
           new VocalyteGlassButton(
               QStringLiteral("Keep Playing"), std::nullopt, [] {}, cache),
           dark, darkHovered});
}

void backdrop(const QString& name, SpaceBackgroundView::Options options, const std::vector<double>& times,
              RenderCache& cache) {
    // Each time gets its own clock and view, so every picture depends only on the options and that
    // one time, not on earlier frames.
    for (double time : times) {
        ManualAnimationClock clock;
        SpaceBackgroundView view(options, clock, cache);
        view.resize(1280, 800);
        view.appear();
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        // appear is called before the clock is set, so the picture shows the backdrop `time`
        // seconds after it appeared.
        clock.set(time);
        QPainter painter(&image);
        view.drawContents(painter);
        painter.end();
        // The file name carries the time as arg formats a double. For example, 15.5 gives
        // backdrop-home-t15.5 and 0.0 gives backdrop-home-t0.
        tools::GalleryApplication::save(image, QStringLiteral("backdrop-%1-t%2").arg(name).arg(time));
    }
}

} // namespace

int main(int argc, char** argv) {
    // The application must exist before anything else: it sets the platform, loads the fonts and
    // holds the folder that save writes to.
    const tools::GalleryApplication app(
        argc, argv,
        {.defaultFolder = QStringLiteral("kit-gallery"), .takesPixelRatio = false, .programStyle = false});

    // The sheets share this clock and cache. Each backdrop makes its own clock but shares the
    // cache.
    ManualAnimationClock clock;
    RenderCache cache;

    palette();
    fontsSheet(cache);
    symbolsSheet(cache);
    imagesSheet(cache);
    sharedViews(clock, cache);
    buttons(clock, cache);

    using Options = SpaceBackgroundView::Options;
    // Each call renders one screen's backdrop options at each listed time, one file per time.
    backdrop(QStringLiteral("home"), Options{true, false, true, UFOStyle::purpleRed}, {0.0, 2.0, 15.5},
             cache);
    backdrop(QStringLiteral("setup"), Options{false, true, false, UFOStyle::greenYellow}, {0.0, 3.0}, cache);
    backdrop(QStringLiteral("intro"), Options{true, false, false, UFOStyle::purpleRed}, {1.0}, cache);
    backdrop(QStringLiteral("picker"), Options{false, false, false, UFOStyle::purpleRed}, {1.0}, cache);
    backdrop(QStringLiteral("singing"), Options{true, true, false, UFOStyle::purpleRed}, {1.0, 16.0}, cache);
    backdrop(QStringLiteral("preparing"), Options{false, false, false, UFOStyle::none}, {1.0}, cache);
    return 0;
}
