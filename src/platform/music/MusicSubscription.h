#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace vocalyte::music {

/// What this device's user may play from the catalogue.
struct MusicSubscription {
    bool canPlayCatalogContent = false;

    /// Looks the subscription up; none when it cannot be obtained. Main thread.
    using Provider = std::function<QCoro::Task<std::optional<MusicSubscription>>()>;

    /// The subscription of this device. The catalogue's previews play for everyone, so catalogue
    /// content can always be played here.
    static QCoro::Task<std::optional<MusicSubscription>> current();
};

} // namespace vocalyte::music
