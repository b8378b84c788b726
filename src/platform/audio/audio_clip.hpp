// A sound: its name, length and samples (mono float, synthesized or loaded).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tl {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace tl
