// bgmusic: start or stop the music from the stored setting.
#include "frontend/menu_music.hpp"

#include "core/pref_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl {

namespace {
constexpr int kMusicStopped = 2;
}  // namespace

void bgmusic::onUpdate() {
    AudioSource* source = object().getComponent<AudioSource>();
    if (!source) return;
    const int music = prefs().getInt(keys::music);
    if (music == keys::kOn && !source->isPlaying()) {
        // Without a clip of its own the source never plays, so this one-shot starts again every frame.
        if (bgmusicaud) source->playOneShot(bgmusicaud);
        source->play();
    } else if (music == kMusicStopped) {
        source->stop();
    }
}

}  // namespace tl
