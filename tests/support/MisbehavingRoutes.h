#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <httplib.h>
#include <memory>
#include <string>

namespace vocalyte::testing {

/// Serves `path` with an answer of `totalBytes` bytes in 64 KiB chunks, counting in `sent` how many
/// the client took before it hung up.
void serveHugeAnswer(httplib::Server& routes, const std::string& path, std::int64_t totalBytes,
                     std::shared_ptr<std::atomic<std::int64_t>> sent);

/// Serves `path` with `body`, one byte every `interval`, so that the connection never falls idle;
/// stops early once `released` is set.
void serveTrickle(httplib::Server& routes, const std::string& path, std::string body,
                  std::chrono::milliseconds interval, std::shared_ptr<std::atomic<bool>> released);

/// Serves `path` with `inflatedBytes` zeros, gzip-encoded (a few kilobytes on the wire for megabytes
/// inflated).
void serveGzipBomb(httplib::Server& routes, const std::string& path, std::size_t inflatedBytes);

/// Serves "/hop/N" as a redirect to "/hop/N-1", and "/hop/0" as a redirect to `target`.
void serveRedirectChain(httplib::Server& routes, const std::string& target);

} // namespace vocalyte::testing
