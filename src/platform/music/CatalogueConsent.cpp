/*
 * Keeps the user's catalogue consent as a word in the shared settings, and calls the prompt only
 * while no recognised answer is stored there.
 */
#include "platform/music/CatalogueConsent.h"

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
    // A missing or unrecognised stored value counts as not yet asked, so the next request asks the
    // user again.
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
    // Synced right after the answer, so the stored word goes to storage at once.
    settings->setValue(settingsKey, allowed ? QStringLiteral("authorized") : QStringLiteral("denied"));
    settings->sync();
    co_return allowed ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
}

} // namespace vocalyte::music
