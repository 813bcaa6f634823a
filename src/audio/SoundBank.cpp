/*
 * Resolves each sound's resource path up front, gives every slot of m_sounds the shared future of
 * one promise, and moves the promises to a jthread that decodes them one by one in decodingOrder.
 * sound() blocks on its future until that sound is done. On destruction the jthread requests stop
 * and joins, and the sounds it had not reached resolve to null.
 */
#include "audio/SoundBank.h"

#include "platform/audio/AudioFile.h"
#include "platform/files/Resources.h"

#include <QString>

#include <optional>
#include <vector>

namespace vocalyte {

namespace {

/// The order of decoding: the music that starts first, then the click of every button, then the rest.
constexpr std::array<SoundEffect, allSoundEffects.size()> decodingOrder{
    SoundEffect::bgm,       SoundEffect::buzzButton, SoundEffect::spinning,  SoundEffect::timerTick,
    SoundEffect::highScore, SoundEffect::midScore,   SoundEffect::poorScore, SoundEffect::finalLeaderboard};

// Relies on the enumerators being numbered 0 to 7 in declaration order, matching the size of
// m_sounds.
std::size_t indexOf(SoundEffect effect) {
    return static_cast<std::size_t>(effect);
}

} // namespace

SoundBank::SoundBank(const files::Resources& resources) {
    struct Job {
        std::optional<QString> path;
        std::promise<Sound> decoded;
    };
    std::vector<Job> jobs(decodingOrder.size());
    for (std::size_t i = 0; i < decodingOrder.size(); ++i) {
        jobs[i].path = resources.path(soundResourceName(decodingOrder[i]), u"mp3");
        // Shared futures let the const sound() call get() any number of times.
        m_sounds[indexOf(decodingOrder[i])] = jobs[i].decoded.get_future().share();
    }
    m_decoder = std::jthread([jobs = std::move(jobs)](const std::stop_token& stop) mutable {
        // Runs on the decoding thread.
        for (Job& job : jobs) {
            // Every promise gets a value, even after a stop or for a missing resource, so get()
            // never throws a broken-promise error.
            if (stop.stop_requested() || !job.path) {
                job.decoded.set_value(nullptr);
                continue;
            }
            const auto file = audio::AudioFile::read(*job.path);
            // A file that cannot be read resolves to null rather than an exception.
            job.decoded.set_value(file ? file->buffer() : nullptr);
        }
    });
}

SoundBank::~SoundBank() = default;

std::shared_ptr<const audio::PcmBuffer> SoundBank::sound(SoundEffect effect) const {
    return m_sounds[indexOf(effect)].get();
}

} // namespace vocalyte
