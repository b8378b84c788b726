// Audio through OpenAL on the default device (OpenAL Soft on the desktop, the browser's Web Audio
// through emscripten's OpenAL); without a device the game runs silent.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/audio/audio_backend.hpp"

namespace tl {

class Log;

class OpenAlAudioBackend : public AudioBackend {
public:
    /// The OpenAL backend on the default device, or null when no device opens.
    /// Safe on any thread: a device takes milliseconds to start, so the desktop
    /// opens it while its window opens.
    static std::unique_ptr<AudioBackend> open();
    /// `opened` when there is one, else one log line and the silent recording backend.
    static std::unique_ptr<AudioBackend> orSilent(std::unique_ptr<AudioBackend> opened, Log& log);
    /// Keeps OpenAL's own complaints about a missing device off stderr (the
    /// game says it once itself; open() quiets the sound-card library), unless
    /// the user asked for its log with ALSOFT_LOGLEVEL. Sets the environment,
    /// so main thread only, before the first open().
    static void quietDriverMessages();
    /// open(), or silent.
    static std::unique_ptr<AudioBackend> create(Log& log) { return orSilent(open(), log); }

    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    void start(const AudioVoice& voice) override;
    void update(const AudioVoice& voice) override;
    void stop(const AudioVoice& voice, long frame) override;
    void release(VoiceId id) override;
    void setListener(const Vec3& position, const Quat& rotation) override;

private:
    struct Device;
    struct ClipBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);
    unsigned bufferFor(const AudioClipRef& clip);
    void apply(unsigned source, const AudioVoice& voice);

    std::unique_ptr<Device> device_;
    std::unordered_map<const AudioClip*, ClipBuffer> buffers_;
    std::unordered_map<VoiceId, unsigned> sources_;
};

}  // namespace tl
