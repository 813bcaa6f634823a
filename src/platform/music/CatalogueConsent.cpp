#include "platform/music/CatalogueConsent.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QMessageBox>
#include <QPushButton>

namespace vocalyte::music {

namespace {

const QString settingsKey = QStringLiteral("music/authorization");

} // namespace

CatalogueConsent::CatalogueConsent(std::shared_ptr<QSettings> settings, Prompt prompt)
    : m_settings(std::move(settings))
    , m_prompt(std::move(prompt)) {}

AuthorizationStatus CatalogueConsent::currentStatus() const {
    const QString stored = m_settings->value(settingsKey).toString();
    if (stored == u"authorized") {
        return AuthorizationStatus::authorized;
    }
    if (stored == u"denied") {
        return AuthorizationStatus::denied;
    }
    return AuthorizationStatus::notDetermined;
}

QCoro::Task<AuthorizationStatus> CatalogueConsent::request() {
    const AuthorizationStatus current = currentStatus();
    if (current != AuthorizationStatus::notDetermined) {
        co_return current;
    }
    // The settings are shared, so they outlive this object if the wait outlives it.
    const std::shared_ptr<QSettings> settings = m_settings;
    const bool allowed = co_await m_prompt();
    settings->setValue(settingsKey, allowed ? QStringLiteral("authorized") : QStringLiteral("denied"));
    settings->sync();
    co_return allowed ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
}

QCoro::Task<bool> CatalogueConsent::askInDialog() {
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("music", "Apple Music"),
                    QCoreApplication::translate("music",
                                                "Allow Vocalyte to search the Apple Music catalogue and "
                                                "play its tracks?"));
    QPushButton* allow =
        box.addButton(QCoreApplication::translate("music", "Allow"), QMessageBox::AcceptRole);
    box.addButton(QCoreApplication::translate("music", "Don't Allow"), QMessageBox::RejectRole);
    box.setDefaultButton(allow);
    box.setWindowModality(Qt::ApplicationModal);
    box.open();
    co_await qCoro(&box, &QMessageBox::finished);
    co_return box.clickedButton() == allow;
}

} // namespace vocalyte::music
