// Scenes known by name and build index, each made by a builder function.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
public:
    struct Entry {
        std::string name;
        int buildIndex = -1;
        SceneBuilder build;
    };

    /// Registers or replaces the scene `name` at `buildIndex`.
    void add(std::string name, int buildIndex, SceneBuilder build);
    const Entry* find(std::string_view name) const;
    const Entry* find(int buildIndex) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace tl
