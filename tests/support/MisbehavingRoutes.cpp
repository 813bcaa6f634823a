#include "support/MisbehavingRoutes.h"

#include <algorithm>
#include <thread>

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
                if (!sink.write(chunk.data(), size)) {
                    return false;
                }
                *sent += static_cast<std::int64_t>(size);
                return true;
            });
    });
}

void serveTrickle(httplib::Server& routes, const std::string& path, std::string body,
                  std::chrono::milliseconds interval, std::shared_ptr<std::atomic<bool>> released) {
    routes.Get(path, [body, interval, released](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(
            body.size(), "application/octet-stream",
            [body, interval, released](std::size_t offset, std::size_t, httplib::DataSink& sink) {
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
        const int left = std::stoi(request.matches[1]);
        response.set_redirect(left == 0 ? target : "/hop/" + std::to_string(left - 1));
    });
}

} // namespace vocalyte::testing
