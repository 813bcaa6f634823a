#pragma once

namespace vocalyte {

/// A playback source that can switch the lead vocal off. The engine asks a source for this interface
/// (dynamic_cast) before reading `canSuppress` or writing the flag. Main thread only.
class VocalSuppressing {
public:
    virtual ~VocalSuppressing() = default;

    /// True when the loaded track has more than one channel.
    virtual bool canSuppress() const = 0;
    virtual bool vocalSuppressionEnabled() const = 0;
    virtual void setVocalSuppressionEnabled(bool enabled) = 0;

protected:
    VocalSuppressing() = default;
    VocalSuppressing(const VocalSuppressing&) = default;
    VocalSuppressing& operator=(const VocalSuppressing&) = default;
};

} // namespace vocalyte
