#pragma once

#include <QCoroTask>
#include <QSettings>

#include <functional>
#include <memory>

namespace vocalyte::music {

/// Whether the user lets the program use the music catalogue.
enum class AuthorizationStatus { notDetermined, denied, authorized };

/// The user's music authorization: asked once, then remembered in the platform's settings, where
/// it stays until changed there. Main thread only.
class CatalogueConsent {
public:
    /// Asks the user; true when they allow access.
    using Prompt = std::function<QCoro::Task<bool>()>;

    /// Remembers the answer in `settings`; asks through `prompt` (the program asks in a dialog).
    CatalogueConsent(std::shared_ptr<QSettings> settings, Prompt prompt);

    /// The remembered answer; `notDetermined` before the user has been asked.
    AuthorizationStatus currentStatus() const;

    /// Asks the user when nothing is remembered yet and remembers the answer; otherwise gives the
    /// remembered status without asking.
    QCoro::Task<AuthorizationStatus> request();

private:
    std::shared_ptr<QSettings> m_settings;
    Prompt m_prompt;
};

} // namespace vocalyte::music
