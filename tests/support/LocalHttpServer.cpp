#include "support/LocalHttpServer.h"

#include <chrono>

namespace vocalyte::testing {

namespace {

// Each answer closes its connection: an idle connection that the client keeps alive would hold up the
// server's stop, at the end of every test, for the whole keep-alive time (5 s).
int bindToAnyLocalPort(httplib::Server& server) {
    server.set_keep_alive_max_count(1);
    return server.bind_to_any_port("127.0.0.1");
}

} // namespace

// The socket already listens after binding, so requests made before the loop starts just queue.
LocalHttpServer::LocalHttpServer()
    : m_port(bindToAnyLocalPort(m_server))
    , m_thread([this] { m_server.listen_after_bind(); }) {
    // stop() does nothing until the loop runs, so a server stopped before its thread got going would
    // never end; wait for the loop (it only fails to start when binding failed).
    for (int i = 0; m_port > 0 && !m_server.is_running() && i < 10000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LocalHttpServer::~LocalHttpServer() {
    m_server.stop();
    m_thread.join();
}

QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

} // namespace vocalyte::testing
