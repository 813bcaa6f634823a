#include "support/LocalHttpServer.h"

namespace vocalyte::testing {

// The socket already listens after binding, so requests made before the loop starts just queue.
LocalHttpServer::LocalHttpServer()
    : m_port(m_server.bind_to_any_port("127.0.0.1"))
    , m_thread([this] { m_server.listen_after_bind(); }) {}

LocalHttpServer::~LocalHttpServer() {
    m_server.stop();
    m_thread.join();
}

QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

} // namespace vocalyte::testing
