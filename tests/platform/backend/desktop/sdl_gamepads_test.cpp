// Game controllers through SDL: a virtual controller plugged in, its sticks and triggers read, and pulled out again.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/backend/desktop/sdl_gamepads.hpp"

namespace tl {
namespace {

// Attaches a virtual controller to SDL and checks that the pads count it, scale its axes to unit
// range and drop it once it is detached. SetUp opens the pads first; plugIn and push then change
// the virtual device and call pump, which hands SDL's events to the pads before anything is read.
// The device index and joystick pointer carry the controller between these calls, and an index of
// -1 means there is nothing to detach.
class SdlGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pads.open()) << SDL_GetError();
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        pads.close();
    }
    // Hands SDL's device events to the pads, as the window's event loop does.
    void pump() {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) pads.handle(event);
        SDL_GameControllerUpdate();
    }
    void plugIn() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pump();
        // SDL looks up an instance id only among open joysticks, and the fixture opens none
        // itself, so a non-null result shows that the pads opened it.
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr);
    }
    void push(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        pump();
    }

    SdlGamepads pads;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlGamepadsTest, APluggedInControllerIsReadAndForgottenWhenPulledOut) {
    EXPECT_FALSE(pads.state().connected);
    plugIn();
    ASSERT_EQ(pads.count(), 1);
    EXPECT_TRUE(pads.state().connected);

    push(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    push(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    push(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    const GamepadState state = pads.state();
    EXPECT_FLOAT_EQ(state.rightStick.x, 1.0f);
    // -32768 / 32767 is about -1.00003, outside this check's tolerance, so the full negative push
    // has to end at -1.
    EXPECT_FLOAT_EQ(state.leftStick.y, -1.0f);
    EXPECT_FLOAT_EQ(state.rightTrigger, 1.0f);
    EXPECT_FLOAT_EQ(state.leftTrigger, 0.0f);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    // Keeps TearDown from detaching the same index again.
    device = -1;
    pump();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_FALSE(pads.state().connected);
}

}  // namespace
}  // namespace tl
