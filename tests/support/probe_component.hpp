// A component that records the engine callbacks it receives, for lifecycle tests.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/scene_object.hpp"

namespace tl::testing {

class ProbeComponent : public ComponentOf<ProbeComponent> {
public:
    explicit ProbeComponent(std::vector<std::string>* journalTo = nullptr, std::string name = "p")
        : journal(journalTo), label(std::move(name)) {}

    /// Shared by every probe of a test so the order across objects shows.
    std::vector<std::string>* journal;
    std::string label;
    int updates = 0;
    int steps = 0;
    int guis = 0;

    void onWake() override { note("wake"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onStep() override { ++steps; }
    void onUpdate() override {
        ++updates;
        note("update");
    }
    void onLateUpdate() override { note("late"); }
    void onGui() override { ++guis; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

}  // namespace tl::testing
