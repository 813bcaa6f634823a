#pragma once

#include "ui/kit/RemoteImage.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <utility>

namespace vocalyte {

class RenderCache;
class Song;
namespace net {
class HttpSession;
}

/// A song's artwork square: the catalogue picture when the song has a usable artwork address and it
/// has loaded, otherwise a gradient placeholder whose hue comes from the title, with a note symbol.
/// The square is clipped to a rounded rectangle of `cornerRadius`. The song's title and address are read
/// when the view is made; the download starts when it is first shown.
class SongArtworkView : public QWidget {
    Q_OBJECT
public:
    /// Loads the artwork through `http`, which must outlive the view.
    SongArtworkView(const Song& song, qreal size, qreal cornerRadius, net::HttpSession& http,
                    RenderCache& cache, QWidget* parent = nullptr);

    /// Whether the loaded picture is shown (false while loading, after a failure, or without an address).
    bool showsArtwork() const;
    QSize sizeHint() const override;

    /// The placeholder hue of a title: the same title gives the same hue within one run.
    static qreal placeholderHue(const QString& title);
    /// The placeholder gradient's two colours, top-leading and bottom-trailing.
    static std::pair<QColor, QColor> placeholderColors(const QString& title);
    /// Draws the placeholder for `title` into the square `frame`; usable by any painted view.
    static void paintPlaceholder(QPainter& painter, RenderCache& cache, const QRectF& frame,
                                 qreal cornerRadius, const QString& title);

Q_SIGNALS:
    /// The artwork download ended, loaded or failed.
    void artworkFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    RenderCache& m_cache;
    QString m_title;
    std::optional<QString> m_artworkAddress;
    qreal m_size;
    qreal m_cornerRadius;
    RemoteImage m_artwork;
    bool m_started = false;
};

} // namespace vocalyte
