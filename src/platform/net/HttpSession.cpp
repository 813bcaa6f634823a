#include "platform/net/HttpSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace vocalyte::net {

QNetworkAccessManager& session() {
    // Owned by the application object so that it goes away before Qt's network internals do.
    static QNetworkAccessManager* const manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

} // namespace vocalyte::net
