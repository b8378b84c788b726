// The menu's sounds made at start-up: a quiet looping tune, its opening chord, and running water.
#pragma once

#include "platform/audio/audio_clip.hpp"

namespace tl {

/// A plucked pentatonic tune over a low drone, about 10.7 s, that loops without a seam.
AudioClipRef menuMusicLoop();
/// One soft chord that opens the music.
AudioClipRef menuMusicIntro();
/// Filtered noise with a slow swell, 4 s, that loops without a seam.
AudioClipRef waterLoop();

}  // namespace tl
