/*
 * Registers httplib routes that answer badly: an oversized streamed body, a one-byte trickle, a
 * small gzip body that inflates hugely, and a chain of redirects. Each handler captures its data
 * by value, so the routes outlive the calls that set them up.
 */
#include "support/MisbehavingRoutes.h"

#include <algorithm>
#include <thread>
#include <zlib.h>

namespace vocalyte::testing {

void serveHugeAnswer(httplib::Server& routes, const std::string& path, std::int64_t totalBytes,
                     std::shared_ptr<std::atomic<std::int64_t>> sent) {
    routes.Get(path, [totalBytes, sent](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(
            static_cast<std::size_t>(totalBytes), "application/octet-stream",
            [totalBytes, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                const auto size = static_cast<std::size_t>(std::min<std::int64_t>(
                    static_cast<std::int64_t>(chunk.size()), totalBytes - static_cast<std::int64_t>(offset)));
                // A failed write ends the response by returning false, and sent keeps only bytes
                // the sink took.
                if (!sink.write(chunk.data(), size)) {
                    return false;
                }
                *sent += static_cast<std::int64_t>(size);
                return true;
            });
    });
}

void serveGzipBomb(httplib::Server& routes, const std::string& path, std::size_t inflatedBytes) {
    static const std::string zeros(1024 * 1024, '\0');
    z_stream stream{};
    // Adding 16 to the 15-bit window asks zlib for a gzip header and trailer instead of the zlib
    // wrapper.
    constexpr int gzipWindowBits = 15 + 16;
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzipWindowBits, 9, Z_DEFAULT_STRATEGY);
    std::string gzip;
    std::string buffer(64 * 1024, '\0');
    // Deflated a megabyte at a time, so the zeros are never all in memory.
    for (std::size_t left = inflatedBytes; left > 0 || stream.avail_in > 0;) {
        const std::size_t piece = std::min(left, zeros.size());
        left -= piece;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(piece);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            gzip.append(buffer.data(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    routes.Get(path, [gzip](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Encoding", "gzip");
        response.set_content(gzip, "application/octet-stream");
    });
}

void serveTrickle(httplib::Server& routes, const std::string& path, std::string body,
                  std::chrono::milliseconds interval, std::shared_ptr<std::atomic<bool>> released) {
    routes.Get(path, [body, interval, released](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(
            body.size(), "application/octet-stream",
            [body, interval, released](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // Checked before each byte, so setting released ends the response within one
                // interval.
                if (*released) {
                    return false;
                }
                std::this_thread::sleep_for(interval);
                return sink.write(body.data() + offset, 1);
            });
    });
}

void serveRedirectChain(httplib::Server& routes, const std::string& target) {
    routes.Get(R"(/hop/(\d+))", [target](const httplib::Request& request, httplib::Response& response) {
        // Each hop counts down, so /hop/3 leads through /hop/2, /hop/1 and /hop/0 to target: four
        // redirects.
        const int left = std::stoi(request.matches[1]);
        response.set_redirect(left == 0 ? target : "/hop/" + std::to_string(left - 1));
    });
}

} // namespace vocalyte::testing
