#include "platform/net/BodyInflater.h"

#include <algorithm>
#include <zlib.h>

namespace vocalyte::net {

struct BodyInflater::Stream {
    z_stream z{};
    bool valid = false;
};

BodyInflater::BodyInflater()
    : m_stream(std::make_unique<Stream>()) {
    // 16 added to the window bits reads the gzip wrapper.
    constexpr int gzipWindowBits = 15 + 16;
    m_stream->valid = inflateInit2(&m_stream->z, gzipWindowBits) == Z_OK;
}

BodyInflater::~BodyInflater() {
    if (m_stream->valid) {
        inflateEnd(&m_stream->z);
    }
}

bool BodyInflater::inflate(QByteArrayView compressed, QByteArray& body, qint64 limit) {
    if (!m_stream->valid) {
        return false;
    }
    z_stream& z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    constexpr qint64 piece = 64 * 1024;
    while (!m_complete && body.size() <= limit) {
        // Never more room than one byte past the limit, so inflating stops right there.
        const qint64 room = std::min(piece, limit + 1 - body.size());
        const qsizetype start = body.size();
        body.resize(start + room);
        z.next_out = reinterpret_cast<Bytef*>(body.data() + start);
        z.avail_out = static_cast<uInt>(room);
        const int status = ::inflate(&z, Z_NO_FLUSH);
        body.resize(start + room - z.avail_out);
        if (status == Z_STREAM_END) {
            m_complete = true;
        } else if (status == Z_BUF_ERROR || (status == Z_OK && z.avail_out > 0)) {
            // Everything given is inflated; the rest comes with the next piece.
            break;
        } else if (status != Z_OK) {
            return false;
        }
    }
    return true;
}

} // namespace vocalyte::net
