#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace vocalyte::net {

/// Inflates a gzip-encoded answer piece by piece as it arrives, and stops as soon as what it
/// inflated passes a limit: a few kilobytes on the wire can inflate to gigabytes.
class BodyInflater {
public:
    BodyInflater();
    ~BodyInflater();
    BodyInflater(const BodyInflater&) = delete;
    BodyInflater& operator=(const BodyInflater&) = delete;

    /// Appends what `compressed` inflates to, which may be nothing yet, to `body`, stopping once
    /// `body` holds more than `limit` bytes. False when the bytes are not gzip data.
    bool inflate(QByteArrayView compressed, QByteArray& body, qint64 limit);
    /// True once the end of the compressed data has been read.
    bool isComplete() const { return m_complete; }

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    bool m_complete = false;
};

} // namespace vocalyte::net
