#pragma once

#include <QString>
#include <QUrl>

#include <httplib.h>
#include <thread>

namespace vocalyte::testing {

/// An HTTP server on 127.0.0.1 at a free port, serving on its own thread for the life of the object.
/// Register handlers on `routes()` before the first request.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& routes() { return m_server; }
    /// The address of `path` on this server, e.g. url("/api/search").
    QUrl url(const QString& path = QString()) const;
    int port() const { return m_port; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

} // namespace vocalyte::testing
