// The level scenes as their set-up components leave them for each level flag: which animals are out,
// sky, light and fog, the player's place, and the night-vision button with its hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/level_counters.hpp"
#include "core/match_state.hpp"
#include "core/mission_choice.hpp"
#include "level/hills_setup.hpp"
#include "level/lake_setup.hpp"
#include "level/meadow_setup.hpp"
#include "level/mission_launch.hpp"
#include "level/night_field_setup.hpp"
#include "level/night_wood_setup.hpp"
#include "level/snow_setup.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/engine.hpp"
#include "platform/state/shared_state.hpp"
#include "rig/night_vision.hpp"
#include "scenes/scene_catalog.hpp"

namespace tl {
namespace {

// The step handed to every frame, independent of the real clock: 40 frames make two thirds of a
// second of game time.
constexpr float kFrame = 1.0f / 60.0f;

using Fields = std::map<std::string, Handle<SceneObject>*>;

/// The set-up component of the running scene and its object fields by name.
struct LevelSetupView {
    // Stays null when the scene holds none of the set-up components findSetup knows.
    Component* component = nullptr;
    // Keyed by field name; the values point at the handles inside the component, so a view must
    // not be used after its scene is unloaded.
    Fields objects;
    /// The field naming each place the player can be put.
    Fields places;
    // Null for the first three levels, whose set-ups are viewed without a player or places.
    SceneObject* player = nullptr;
    // Null where findSetup has none to give: no day sky for Level_2_Controller, neither sky for
    // the three set-ups with places.
    MaterialRef skyDay, skyNight;
};

// Pairs each name with the address of that field in `c`. Nothing is copied, so reading through the
// map shows what the handle holds at that moment, and `c` has to outlive the map.
template <class C>
Fields fieldsOf(C& c, std::initializer_list<std::pair<const char*, Handle<SceneObject> C::*>> list) {
    Fields out;
    for (const auto& [name, field] : list) out[name] = &(c.*field);
    return out;
}

// Turns a field into its own spelling and a member pointer: boar1 becomes {"boar1", &C::boar1}.
// The names in the flag table are compared with these spellings, so renaming a field means
// changing the table too.
#define TL_FIELD(C, f) {#f, &C::f}

// Tries the six set-up components in turn and views the first one found. Each braced list fills
// the view in member order: component, objects, places, player, day sky, night sky. A new member
// of the view therefore has to go last or be added in every branch.
LevelSetupView findSetup(Scene& scene) {
    LevelSetupView s;
    if (auto* c = scene.findComponent<LevelController>()) {
        using C = LevelController;
        // `mainlight` and `rocks` are listed with the animals although no Level1 row names them:
        // that is how the flag test demands that both are switched off on those nights.
        s = {c, fieldsOf(*c, {TL_FIELD(C, wolfnight1), TL_FIELD(C, wolfnight2), TL_FIELD(C, wolfnight3),
                              TL_FIELD(C, wolfnight4), TL_FIELD(C, wolfnight5), TL_FIELD(C, wolfnight6),
                              TL_FIELD(C, wolfnight7), TL_FIELD(C, boar1), TL_FIELD(C, boar2), TL_FIELD(C, boar3),
                              TL_FIELD(C, boar4), TL_FIELD(C, boar5), TL_FIELD(C, boar6), TL_FIELD(C, mainlight),
                              TL_FIELD(C, rocks)}),
             {}, nullptr, c->skyboxday, c->skyboxnight};
    } else if (auto* c2 = scene.findComponent<Level_2_Controller>()) {
        using C = Level_2_Controller;
        // No Level2 row names `mainlight`, so it has to be off for every flag tested there.
        s = {c2, fieldsOf(*c2, {TL_FIELD(C, mainlight), TL_FIELD(C, Rabbit1), TL_FIELD(C, Rabbit2), TL_FIELD(C, Rabbit3),
                                TL_FIELD(C, Rabbit4), TL_FIELD(C, Rabbit5), TL_FIELD(C, Rabbit6), TL_FIELD(C, Rabbit7),
                                TL_FIELD(C, Rabbit8), TL_FIELD(C, Eagle1), TL_FIELD(C, Eagle2), TL_FIELD(C, Eagle3),
                                TL_FIELD(C, Eagle4), TL_FIELD(C, Eagle5), TL_FIELD(C, Eagle6), TL_FIELD(C, Eagle7),
                                TL_FIELD(C, Eagle8), TL_FIELD(C, Eagle9), TL_FIELD(C, Eagle10)}),
             {}, nullptr, nullptr, c2->skyboxnight};
    } else if (auto* c3 = scene.findComponent<DuckLevelController>()) {
        using C = DuckLevelController;
        // The two tree objects exclude each other: each Level3 row expects DuckTree together with
        // the main light by day, or StagTree without that light by night.
        s = {c3, fieldsOf(*c3, {TL_FIELD(C, Duck1), TL_FIELD(C, Duck2), TL_FIELD(C, Duck3), TL_FIELD(C, Duck4),
                                TL_FIELD(C, Duck5), TL_FIELD(C, Duck6), TL_FIELD(C, Duck7), TL_FIELD(C, Duck8),
                                TL_FIELD(C, Duck9), TL_FIELD(C, Duck10), TL_FIELD(C, Duck11), TL_FIELD(C, Duck12),
                                TL_FIELD(C, Stag1), TL_FIELD(C, Stag2), TL_FIELD(C, Stag3), TL_FIELD(C, Stag4),
                                TL_FIELD(C, Stag5), TL_FIELD(C, Stag6), TL_FIELD(C, Stag7), TL_FIELD(C, mainlight),
                                TL_FIELD(C, DuckTree), TL_FIELD(C, StagTree)}),
             {}, nullptr, c3->skyboxday, c3->skyboxnight};
    } else if (auto* c4 = scene.findComponent<WolfInstantiate>()) {
        using C = WolfInstantiate;
        // The camera points go into `places` rather than `objects`, so the flag test asks where
        // they are and not whether they are active.
        s = {c4, fieldsOf(*c4, {TL_FIELD(C, wolf1), TL_FIELD(C, wolf2), TL_FIELD(C, wolf3), TL_FIELD(C, boar1),
                                TL_FIELD(C, boar2), TL_FIELD(C, boar3), TL_FIELD(C, boar4), TL_FIELD(C, boar5),
                                TL_FIELD(C, boar6), TL_FIELD(C, boar7), TL_FIELD(C, boar8), TL_FIELD(C, eagle1),
                                TL_FIELD(C, eagle2), TL_FIELD(C, eagle3), TL_FIELD(C, eagle4), TL_FIELD(C, eagle5),
                                TL_FIELD(C, eagle6), TL_FIELD(C, eagle7), TL_FIELD(C, eagle8), TL_FIELD(C, eagle9),
                                TL_FIELD(C, eagle10), TL_FIELD(C, eagle11), TL_FIELD(C, eagle12)}),
             fieldsOf(*c4, {TL_FIELD(C, wolfcampoint), TL_FIELD(C, BoarCamPoint1), TL_FIELD(C, eagle1campoint),
                            TL_FIELD(C, eagle1campoint2)}),
             c4->player.get(), nullptr, nullptr};
    } else if (auto* c5 = scene.findComponent<StagInstantiate>()) {
        using C = StagInstantiate;
        // The rabbits count from 0 here, unlike the stags, so a full set is names("Rabbit", 0,
        // 10), eleven of them.
        s = {c5, fieldsOf(*c5, {TL_FIELD(C, Stag1), TL_FIELD(C, Stag2), TL_FIELD(C, Stag3), TL_FIELD(C, Stag4),
                                TL_FIELD(C, Stag5), TL_FIELD(C, Stag6), TL_FIELD(C, Stag7), TL_FIELD(C, Stag8),
                                TL_FIELD(C, Stag9), TL_FIELD(C, Stag10), TL_FIELD(C, Rabbit0), TL_FIELD(C, Rabbit1),
                                TL_FIELD(C, Rabbit2), TL_FIELD(C, Rabbit3), TL_FIELD(C, Rabbit4), TL_FIELD(C, Rabbit5),
                                TL_FIELD(C, Rabbit6), TL_FIELD(C, Rabbit7), TL_FIELD(C, Rabbit8), TL_FIELD(C, Rabbit9),
                                TL_FIELD(C, Rabbit10)}),
             fieldsOf(*c5, {TL_FIELD(C, campoint1), TL_FIELD(C, campoint2), TL_FIELD(C, Rabbitcampoint),
                            TL_FIELD(C, Rabbitcampoint2)}),
             c5->player.get(), nullptr, nullptr};
    } else if (auto* c6 = scene.findComponent<Level_Controller_Snow>()) {
        using C = Level_Controller_Snow;
        // The player of this set-up is held in `playerTransform`, which is a scene object like the
        // `player` of the two branches above.
        s = {c6, fieldsOf(*c6, {TL_FIELD(C, Stag1), TL_FIELD(C, Stag2), TL_FIELD(C, Stag3), TL_FIELD(C, Stag4),
                                TL_FIELD(C, Wolf1), TL_FIELD(C, Wolf2), TL_FIELD(C, Wolf3), TL_FIELD(C, Wolf4),
                                TL_FIELD(C, Wolf5), TL_FIELD(C, Wolf6)}),
             fieldsOf(*c6, {TL_FIELD(C, stagcampoint), TL_FIELD(C, WolfCamPoint)}), c6->playerTransform.get(),
             nullptr, nullptr};
    }
    // With no match this is the empty view; callers assert on `component` before they trust the
    // maps, since a loop over an empty map would pass without checking anything.
    return s;
}

#undef TL_FIELD

// What a row expects of sky and light. `keep` checks nothing; both night looks want the night sky
// and the dim ambient light, and `nightLake` also wants the fog off; `dayLake` wants the day sky,
// fog and a bright ambient light.
enum class Look { keep, night, nightLake, dayLake };

struct FlagCase {
    const char* scene;
    const char* flag;
    // The complete list: an object of the set-up that is missing here is expected to be inactive.
    std::vector<std::string> active;
    Look look = Look::keep;
    // Key into the view's `places`; null skips the check of where the player stands.
    const char* place = nullptr;
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.scene << " " << c.flag; }

// Both ends are included: names("boar", 1, 3) gives boar1, boar2 and boar3. A `from` above `to`
// gives an empty list.
std::vector<std::string> names(const char* prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}
// Takes the left list by value so that a chain of + can build on its temporaries. The operands are
// standard types, so argument-dependent lookup would not find this operator; it has to be declared
// ahead of flagCases.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Makes a list of a single name, so that + joins lists; two bare string literals cannot be added.
std::vector<std::string> one(const char* name) { return {name}; }

const std::vector<FlagCase>& flagCases() {
    // Built on the first call and kept, so it is ready whenever the test generator asks for it,
    // whatever the order of static initialisation. Rows spell out gaps by joining ranges:
    // Eaglelevel6 is 2 to 3, 5 to 7 and 9 to 10, which makes seven eagles, with 1, 4 and 8
    // expected to be off.
    static const std::vector<FlagCase> cases = {
        {"Level1", "Wolflevel3", names("wolfnight", 1, 2), Look::night},
        {"Level1", "Wolflevel4", names("wolfnight", 1, 4), Look::night},
        {"Level1", "Wolflevel6", names("wolfnight", 1, 6), Look::night},
        {"Level1", "Wolflevel8", names("wolfnight", 1, 7), Look::night},
        {"Level1", "Boarlevel3", names("boar", 1, 3), Look::night},
        {"Level1", "Boarlevel5", names("boar", 1, 4), Look::night},
        {"Level1", "Boarlevel6", names("boar", 1, 5), Look::night},
        {"Level1", "Boarlevel7", names("boar", 1, 6), Look::night},
        {"Level2", "RabbitLevel3", names("Rabbit", 1, 3), Look::night},
        {"Level2", "RabbitLevel5", names("Rabbit", 1, 3) + one("Rabbit6") + one("Rabbit8"), Look::night},
        {"Level2", "RabbitLevel8", names("Rabbit", 1, 8), Look::night},
        {"Level2", "Eaglelevel5", one("Eagle1") + one("Eagle2") + one("Eagle5") + one("Eagle7") + one("Eagle9"),
         Look::night},
        {"Level2", "Eaglelevel6", names("Eagle", 2, 3) + names("Eagle", 5, 7) + names("Eagle", 9, 10), Look::night},
        {"Level2", "Eaglelevel8", names("Eagle", 1, 10), Look::night},
        {"Level3", "Ducklevel1", one("mainlight") + names("Duck", 1, 3) + one("DuckTree"), Look::dayLake},
        {"Level3", "Ducklevel2", one("mainlight") + names("Duck", 1, 4) + one("DuckTree"), Look::dayLake},
        {"Level3", "Staglevel2", names("Stag", 1, 4) + one("StagTree"), Look::nightLake},
        {"Level3", "Staglevel5", names("Stag", 1, 5) + one("StagTree"), Look::nightLake},
        {"Level3", "Ducklevel3", one("mainlight") + names("Duck", 1, 6) + one("DuckTree"), Look::dayLake},
        {"Level3", "Staglevel8", names("Stag", 1, 7) + one("StagTree"), Look::nightLake},
        {"Level3", "Ducklevel4", names("Duck", 1, 4) + one("StagTree"), Look::nightLake},
        {"Level3", "Ducklevel5", names("Duck", 1, 3) + names("Duck", 10, 12) + one("StagTree"), Look::nightLake},
        {"Level3", "Ducklevel6", one("mainlight") + names("Duck", 1, 6) + names("Duck", 9, 12) + one("DuckTree"),
         Look::dayLake},
        {"Level3", "Ducklevel7", names("Duck", 3, 10) + one("StagTree"), Look::nightLake},
        {"Level3", "Ducklevel8", names("Duck", 1, 12) + one("StagTree"), Look::nightLake},
        {"Level4", "Wolflevel1", names("wolf", 1, 2), Look::keep, "wolfcampoint"},
        {"Level4", "Wolflevel2", names("wolf", 1, 3), Look::keep, "wolfcampoint"},
        {"Level4", "Boarlevel1", names("boar", 1, 2), Look::keep, "BoarCamPoint1"},
        {"Level4", "Boarlevel2", names("boar", 1, 3), Look::keep, "BoarCamPoint1"},
        {"Level4", "Eaglelevel1", names("eagle", 1, 2) + names("eagle", 11, 12), Look::keep, "eagle1campoint"},
        {"Level4", "Eaglelevel2", names("eagle", 1, 4), Look::keep, "eagle1campoint"},
        {"Level4", "Boarlevel4", names("boar", 1, 5), Look::keep, "BoarCamPoint1"},
        {"Level4", "Eaglelevel3", names("eagle", 6, 11), Look::keep, "eagle1campoint2"},
        {"Level4", "Boarlevel8", names("boar", 1, 8), Look::keep, "BoarCamPoint1"},
        {"Level4", "Eaglelevel4", names("eagle", 1, 3) + names("eagle", 8, 12), Look::keep, "eagle1campoint2"},
        {"Level4", "Eaglelevel7", names("eagle", 1, 12), Look::keep, "eagle1campoint2"},
        {"Level5", "Staglevel3", names("Stag", 1, 2), Look::keep, "campoint1"},
        {"Level5", "Staglevel4", names("Stag", 1, 6) + one("Stag8") + one("Stag10"), Look::keep, "campoint1"},
        {"Level5", "Staglevel7", names("Stag", 1, 8), Look::keep, "campoint2"},
        {"Level5", "RabbitLevel1", names("Rabbit", 0, 1), Look::keep, "Rabbitcampoint"},
        {"Level5", "RabbitLevel2", one("Rabbit0") + names("Rabbit", 4, 7), Look::keep, "Rabbitcampoint2"},
        {"Level5", "RabbitLevel4", names("Rabbit", 0, 4), Look::keep, "Rabbitcampoint"},
        {"Level5", "RabbitLevel6", names("Rabbit", 2, 10), Look::keep, "Rabbitcampoint2"},
        {"Level5", "RabbitLevel7", names("Rabbit", 0, 10), Look::keep, "Rabbitcampoint2"},
        {"Level6", "Staglevel1", names("Stag", 1, 2), Look::keep, "stagcampoint"},
        {"Level6", "Staglevel6", names("Stag", 1, 4), Look::keep, "stagcampoint"},
        {"Level6", "Wolflevel5", names("Wolf", 1, 4) + one("Wolf6"), Look::keep, "WolfCamPoint"},
        {"Level6", "Wolflevel7", names("Wolf", 1, 6), Look::keep, "WolfCamPoint"},
    };
    return cases;
}

// Compares the three colour channels with a small tolerance and leaves alpha out.
bool sameColor(const Color& a, float r, float g, float b) {
    return std::abs(a.r - r) < 1e-4f && std::abs(a.g - g) < 1e-4f && std::abs(a.b - b) < 1e-4f;
}

class LevelSetupTest : public ::testing::Test {
protected:
    // The shared state belongs to the process and not to the engine, so it is reset before
    // anything is loaded, lest values of an earlier test leak in. The scenes must be registered
    // before load can name one.
    void SetUp() override {
        SharedStateRegistry::instance().resetAll();
        registerScenes(engine.scenes());
        engine.input().setScreenSize(1024, 768);
    }
    // Reset once more, so that tests of other fixtures in the same program do not start from the
    // values set in load.
    void TearDown() override { SharedStateRegistry::instance().resetAll(); }

    /// Loads `scene` with only `flag` set, as a level screen leaves the prefs, and runs its first frames.
    void load(const char* scene, const char* flag) {
        // Set before the scene is loaded, so the set-up component finds the flag from its first
        // moment. A null flag leaves the prefs as they are.
        if (flag) engine.prefs().setInt(flag, 1);
        // A mission to play, so the run stays live once started.
        GUI_ControllerState::time_Limit = 60;
        DragonCounterState::totalanimals = 50;
        // A fatal failure here leaves only this function; the calling test carries on, which is
        // why the flag test checks the scene name again.
        ASSERT_TRUE(engine.loadSceneNow(scene));
        for (int i = 0; i < 2; ++i) engine.frame(kFrame);
    }
    /// Starts the run from the HUD's start panel, so `gameover` is false and the set-up's GUI shows.
    void startRun() {
        // A point given in a 1024 × 728 layout and scaled to the screen. At 1024 × 768 it is x 512
        // and y 585.5 × 768 / 728, about 617.7.
        const Vec2 start{512.0f * engine.input().screenWidth() / 1024.0f,
                         (728.0f - 180.0f + 37.5f) * engine.input().screenHeight() / 728.0f};
        // Press and release need a frame between them; without it the GUI would get no frame in
        // which the pointer is down.
        engine.input().pointerDown(1, start);
        engine.frame(kFrame);
        engine.input().pointerUp(1, start);
        // The first of these frames handles the release; the rest give the HUD two thirds of a
        // second to settle into the running game.
        for (int i = 0; i < 40; ++i) engine.frame(kFrame);
        ASSERT_FALSE(GUI_ControllerState::gameover);
    }
    /// The night-vision button as drawn this frame, in screen pixels of the 1024 × 768 design.
    std::vector<DrawCommand> nightButtons() {
        std::vector<DrawCommand> found;
        // The list holds what the last frame drew, so a change shows up here only after another
        // engine.frame.
        for (const DrawCommand& c : engine.gui().drawList().inRenderOrder()) {
            // The button is recognised by its place alone: left edge at 873.5 or further right,
            // half a pixel of slack included, and top edge at exactly 240. Moving it in the GUI
            // means changing this test, or every search comes back empty.
            if (c.kind == DrawKind::button && c.rect.x >= 1024.0f - 150.0f - 0.5f && c.rect.y == 240.0f) {
                found.push_back(c);
            }
        }
        return found;
    }
    bool hintShown() { return !engine.gui().drawList().findText("equip nightvision goggles").empty(); }
    // Presses the middle of the rectangle and runs one frame with the pointer down and one after
    // its release, so the click is complete on return.
    void pressButton(const Rect& r) {
        const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine.input().pointerDown(1, centre);
        engine.frame(kFrame);
        engine.input().pointerUp(1, centre);
        engine.frame(kFrame);
    }

    // GoogleTest builds a new fixture for each test, so each one gets an engine and a set of
    // scenes of its own.
    Engine engine;
};

// Takes the parameter through WithParamInterface because the shared fixture is a plain Test, which
// the TEST_F cases below use directly.
class LevelFlagTest : public LevelSetupTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(LevelFlagTest, FlagSwitchesTheLevelsObjectsLookAndPlace) {
    const FlagCase& c = GetParam();
    load(c.scene, c.flag);
    // Catches a load that failed, before the set-up of some other scene could be examined.
    ASSERT_EQ(engine.scene().name(), c.scene);
    LevelSetupView setup = findSetup(engine.scene());
    ASSERT_NE(setup.component, nullptr) << c.scene << " has no set-up component";

    // Goes through all objects of the set-up, not just the row's list, so an animal left out by
    // mistake and one brought in by mistake both fail.
    for (const auto& [name, handle] : setup.objects) {
        SceneObject* object = handle->get();
        // An empty handle is fatal, as the next lines go through the pointer.
        ASSERT_NE(object, nullptr) << "the set-up's " << name << " is not placed";
        const bool wanted = std::find(c.active.begin(), c.active.end(), name) != c.active.end();
        EXPECT_EQ(object->activeSelf(), wanted) << name;
    }

    const RenderSettings& settings = engine.service<RenderSettings>();
    switch (c.look) {
        case Look::keep: break;
        case Look::night:
        case Look::nightLake:
            // Compared with the material the component itself holds, so the test needs no asset
            // name.
            EXPECT_EQ(settings.skyMaterial(), setup.skyNight);
            EXPECT_TRUE(sameColor(settings.ambientLight(), 0.074f, 0.073f, 0.073f));
            // The plain night look makes no demand on the fog; only the night lake must have it
            // off.
            if (c.look == Look::nightLake) {
                EXPECT_FALSE(settings.fog());
            }
            break;
        case Look::dayLake:
            EXPECT_EQ(settings.skyMaterial(), setup.skyDay);
            EXPECT_TRUE(settings.fog());
            EXPECT_TRUE(sameColor(settings.ambientLight(), 0.64f, 0.665f, 0.687f));
            break;
    }
    if (c.place) {
        ASSERT_NE(setup.player, nullptr);
        // `at` throws on a name the view does not have, so a misspelt place fails the test instead
        // of adding an empty entry as operator[] would.
        SceneObject* point = setup.places.at(c.place)->get();
        ASSERT_NE(point, nullptr) << c.place;
        EXPECT_LT(glm::distance(setup.player->transform().position(), point->transform().position()), 0.05f);
        // The height is dropped from both directions before they are compared, so looking up or
        // down does not count. A dot product above 0.999 allows about 2.5 degrees between them.
        const Vec3 facing = setup.player->transform().forward();
        const Vec3 wanted = point->transform().forward();
        EXPECT_GT(glm::dot(glm::normalize(Vec3(facing.x, 0, facing.z)), glm::normalize(Vec3(wanted.x, 0, wanted.z))),
                  0.999f)
            << "the player looks the way the point does after the look controller has started";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFlag, LevelFlagTest, ::testing::ValuesIn(flagCases()),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                             // Joined with an underscore because GoogleTest accepts only letters,
                             // digits and underscores in these names, and they must be unique:
                             // "Level4_Wolflevel1".
                             return std::string(info.param.scene) + "_" + info.param.flag;
                         });

struct NightButtonCase {
    const char* name;
    const char* scene;
    /// Null: no flag set, the scene as authored.
    const char* flag;
    // Kept apart from `hint` because the two differ in the snow scene, which has the button but
    // never the hint.
    bool button;
    bool hint;
    // The usual height; of the rows below only Boarlevel6 expects another, 155.
    float height = 112.0f;
};
void PrintTo(const NightButtonCase& c, std::ostream* os) { *os << c.name; }

// Covers what the flag table cannot: scenes without a flag, and Ducklevel1Night, a flag the table
// has no row for. Level6 shows the button even with no flag set, while Level1 and Level2 need one
// of theirs.
const NightButtonCase kNightButtonCases[] = {
    {"WoodAsAuthored", "Level1", nullptr, false, false},
    {"WoodWolfNight", "Level1", "Wolflevel3", true, true},
    {"WoodBoarSixTallButton", "Level1", "Boarlevel6", true, true, 155.0f},
    {"FieldAsAuthored", "Level2", nullptr, false, false},
    {"FieldEagles", "Level2", "Eaglelevel8", true, true},
    {"LakeDayDucks", "Level3", "Ducklevel1", false, false},
    {"LakeNightStags", "Level3", "Staglevel5", true, true},
    {"LakeNightDucksOfTheMap", "Level3", "Ducklevel1Night", true, true},
    {"HillsNeverNight", "Level4", "Wolflevel1", false, false},
    {"SnowAsAuthored", "Level6", nullptr, true, false},
    {"SnowWolves", "Level6", "Wolflevel7", true, false},
};

class NightButtonTest : public LevelSetupTest, public ::testing::WithParamInterface<NightButtonCase> {};

// Looks twice at the same loaded scene: on the start panel neither button nor hint may be drawn,
// whatever the row says, and only after startRun do the row's values apply.
TEST_P(NightButtonTest, ShowsOnNightLevelsOnlyWhileTheRunIsLive) {
    const NightButtonCase& c = GetParam();
    load(c.scene, c.flag);
    EXPECT_TRUE(nightButtons().empty()) << "nothing shows on the start panel";
    EXPECT_FALSE(hintShown());
    startRun();
    const std::vector<DrawCommand> shown = nightButtons();
    // Demands exactly one button, so drawing it twice fails as well. It is fatal because front()
    // on an empty list below would be undefined.
    ASSERT_EQ(shown.size(), c.button ? 1u : 0u);
    EXPECT_EQ(hintShown(), c.hint);
    if (c.button) {
        EXPECT_EQ(shown.front().rect.height, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, NightButtonTest, ::testing::ValuesIn(kNightButtonCases),
                         [](const ::testing::TestParamInfo<NightButtonCase>& info) { return info.param.name; });

// Follows one button through a full round, on and off again. The field's `nightmode`, both
// NightVision components and the hint have to change together at each press.
TEST_F(LevelSetupTest, NightButtonSwitchesBothEffectsOnAndOffAgain) {
    load("Level2", "RabbitLevel3");
    startRun();
    auto* setup = engine.scene().findComponent<Level_2_Controller>();
    ASSERT_NE(setup, nullptr);
    NightVision* view = setup->nightvision.get();
    NightVision* gun = setup->nightvision1.get();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(gun, nullptr);
    // The starting state matters: if the effect were already on, the first press would switch it
    // off and the checks below would be reversed.
    ASSERT_FALSE(view->enabled());
    // Copied out, since the list it comes from is a temporary. The same rectangle serves for both
    // presses, so the button has to stay in place while the goggles are on.
    const Rect button = nightButtons().at(0).rect;

    pressButton(button);
    engine.frame(kFrame);  // the hint of the pass that pressed it was drawn before the press
    EXPECT_TRUE(setup->nightmode);
    EXPECT_TRUE(view->enabled());
    EXPECT_TRUE(gun->enabled());
    EXPECT_FALSE(hintShown()) << "the hint goes once the goggles are on";

    pressButton(button);
    // The extra frame is needed here too: the hint can return to the draw list only in a pass that
    // begins with the goggles off.
    engine.frame(kFrame);
    EXPECT_FALSE(setup->nightmode);
    EXPECT_FALSE(view->enabled());
    EXPECT_FALSE(gun->enabled());
    EXPECT_TRUE(hintShown());
}

TEST_F(LevelSetupTest, SceneWithoutItsFlagsRunsAsAuthored) {
    engine.prefs().setInt("Staglevel1", 1);  // a flag of another scene
    load("Level5", nullptr);
    LevelSetupView setup = findSetup(engine.scene());
    ASSERT_NE(setup.component, nullptr);
    // As authored, every animal of this scene is out, so a set-up that reacted to the foreign flag
    // by switching any of them off would be caught.
    for (const auto& [name, handle] : setup.objects) {
        ASSERT_NE(handle->get(), nullptr) << name;
        EXPECT_TRUE(handle->get()->activeSelf()) << name;
    }
}

TEST_F(LevelSetupTest, AMapLevelAfterAListLevelIsPlayedAsAuthored) {
    // Stag level 1 of the list leaves its flag at 1; map level 6 hunts a wolf in the same scene.
    launchMission(engine, {MissionChoice::Kind::animal, animalIndex(Animal::stag), 1});
    // Gives the launched mission some frames to bring its scene up; the name is checked straight
    // after.
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    ASSERT_EQ(engine.scene().name(), "Level6");
    launchMission(engine, {MissionChoice::Kind::map, 0, 6});
    // Both missions use Level6, so the name below holds for either; it is the cleared flag and the
    // objects that show the second launch took effect.
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    ASSERT_EQ(engine.scene().name(), "Level6");
    EXPECT_EQ(engine.prefs().getInt("Staglevel1"), 0);
    LevelSetupView setup = findSetup(engine.scene());
    // Stags and wolves alike must be out. Had the stag flag stayed at 1, only Stag1 and Stag2
    // would be, as the Staglevel1 row of the table says.
    for (const auto& [name, handle] : setup.objects) {
        ASSERT_NE(handle->get(), nullptr) << name;
        EXPECT_TRUE(handle->get()->activeSelf()) << name << " is out, as the scene has it";
    }
}

TEST_F(LevelSetupTest, MeadowSetsTheTimeScaleBackToOne) {
    // Stopped before the load, so that the 1 found afterwards must have been set during the load
    // or the first frames and is not just a value left alone.
    engine.time().timeScale = 0.0f;
    load("Level5", "Staglevel3");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace tl
