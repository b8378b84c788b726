// The six per-animal level lists: one design (LevelListScreen) with each animal's list and delays.
#pragma once

#include "frontend/level_list_screen.hpp"

namespace tl {

// One class per animal because the level list scene holds one object per animal and the
// dispatcher shows one of them; they differ only in these three figures, so they share a file.

class StagLevelSelection : public ComponentOf<StagLevelSelection, LevelListScreen> {
public:
    StagLevelSelection() { setList(Animal::stag, 0.5f, 1.0f); }
    const char* typeName() const override { return "StagLevelSelection"; }
};

class RabbitLevelSelection : public ComponentOf<RabbitLevelSelection, LevelListScreen> {
public:
    RabbitLevelSelection() { setList(Animal::rabbit, 0.5f, 0.5f); }
    const char* typeName() const override { return "RabbitLevelSelection"; }
};

class WolfLevelSelection : public ComponentOf<WolfLevelSelection, LevelListScreen> {
public:
    WolfLevelSelection() { setList(Animal::wolf, 0.5f, 1.0f); }
    const char* typeName() const override { return "WolfLevelSelection"; }
};

class BoarLevelSelection : public ComponentOf<BoarLevelSelection, LevelListScreen> {
public:
    BoarLevelSelection() { setList(Animal::boar, 0.5f, 1.0f); }
    const char* typeName() const override { return "BoarLevelSelection"; }
};

class EagleLevelSelection : public ComponentOf<EagleLevelSelection, LevelListScreen> {
public:
    EagleLevelSelection() { setList(Animal::eagle, 0.5f, 1.0f); }
    const char* typeName() const override { return "EagleLevelSelection"; }
};

class DuckLevelSelection : public ComponentOf<DuckLevelSelection, LevelListScreen> {
public:
    DuckLevelSelection() { setList(Animal::duck, 1.0f, 1.0f); }
    const char* typeName() const override { return "DuckLevelSelection"; }
};

}  // namespace tl
