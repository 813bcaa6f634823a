/*
 * Holds the kit's bounded caches, each given its limit from RenderCacheLimits at construction.
 */
#include "ui/kit/RenderCache.h"

#include <QFile>

namespace vocalyte {

RenderCache::RenderCache(const RenderCacheLimits& limits)
    : m_shadows(limits.shadowBytes)
    , m_pictures(limits.pictureBytes)
    , m_symbols(limits.symbolBytes)
    , m_emoji(limits.emojiBytes)
    , m_stars(limits.starBytes)
    , m_svgFiles(limits.svgFiles) {}

RenderCache::~RenderCache() = default;

QSvgRenderer* RenderCache::svg(const QString& path) {
    if (const SvgFile* found = m_svgFiles.object(path)) {
        return found->renderer.get();
    }
    // A missing or unparsable file is stored with no renderer, so later calls return null without
    // trying again.
    auto file = std::make_unique<SvgFile>();
    if (QFile::exists(path)) {
        file->renderer = std::make_unique<QSvgRenderer>(path);
        if (!file->renderer->isValid()) {
            file->renderer.reset();
        }
    }
    // The pointer is taken before the insert, which takes ownership and may delete the file.
    QSvgRenderer* renderer = file->renderer.get();
    // A cache too small to hold the file deletes it at once.
    return m_svgFiles.insert(path, file.release()) ? renderer : nullptr;
}

} // namespace vocalyte
