#pragma once

#include <QCache>
#include <QImage>
#include <QString>
#include <QSvgRenderer>

#include <memory>

namespace vocalyte {

/// The most each part of a `RenderCache` keeps: pictures by the bytes of their pixels, parsed SVG
/// files by their number.
struct RenderCacheLimits {
    static constexpr qsizetype mebibyte = 1024 * 1024;

    qsizetype shadowBytes = 96 * mebibyte;
    qsizetype pictureBytes = 128 * mebibyte;
    qsizetype symbolBytes = 16 * mebibyte;
    qsizetype emojiBytes = 32 * mebibyte;
    qsizetype starBytes = 4 * mebibyte;
    qsizetype svgFiles = 256;
};

/// What the kit renders once and blits on every paint afterwards: blurred shadows and glows, the
/// pictures and tinted symbols at each size they are drawn at, emoji pictures, star sprites, and the
/// parsed SVG files they come from. The program makes one and hands it to everything that draws; tests
/// and tools make their own. Each part is bounded, and drops its least recently used entries first.
/// Main thread only.
class RenderCache {
public:
    explicit RenderCache(const RenderCacheLimits& limits = {});
    ~RenderCache();
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;

    /// Blurred shadow pictures, by a hash of the shape, its bounds, the shadow and the pixel ratio.
    QCache<size_t, QImage>& shadows() { return m_shadows; }
    /// Pictures rendered at a size in device pixels, by name and size.
    QCache<QString, QImage>& pictures() { return m_pictures; }
    /// Symbols rendered and tinted, by icon, size and colour.
    QCache<QString, QImage>& symbols() { return m_symbols; }
    /// Emoji drawn at the device pixels they cover, by emoji, frame and transform.
    QCache<QString, QImage>& emoji() { return m_emoji; }
    /// Star sprites, by size and colour.
    QCache<quint64, QImage>& stars() { return m_stars; }

    /// The parsed SVG file at `path`; null for a missing or broken file, which is remembered too. The
    /// renderer stays valid until the next call.
    QSvgRenderer* svg(const QString& path);
    /// How many parsed files are kept.
    qsizetype svgFileCount() const { return m_svgFiles.count(); }

private:
    struct SvgFile {
        std::unique_ptr<QSvgRenderer> renderer;
    };

    QCache<size_t, QImage> m_shadows;
    QCache<QString, QImage> m_pictures;
    QCache<QString, QImage> m_symbols;
    QCache<QString, QImage> m_emoji;
    QCache<quint64, QImage> m_stars;
    QCache<QString, SvgFile> m_svgFiles;
};

} // namespace vocalyte
