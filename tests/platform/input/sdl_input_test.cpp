// SDL device events turned into the frame's input: keys, virtual buttons and axes, pointers,
// game pads. Events are built by hand; no device or window is needed.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/screen.h"
#include <functional>

#include "platform/input/control_bindings.h"
#include "platform/input/sdl_input.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Fills in the scancode but not the layout-dependent keycode, so the tests press physical key
// positions. SDL sends auto-repeat as further SDL_KEYDOWN events that differ in the repeat flag.
SDL_Event keyEvent(SDL_Scancode sc, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The value uses SDL's raw 16-bit range: sticks run from -32768 to 32767 around a centre of 0,
// triggers from 0 to 32767. The pad number is SDL's joystick instance id, so axis, button and
// removal events must carry the same one to mean the same pad.
SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int16_t value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = uint8_t(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = uint8_t(b);
  return e;
}

// Finger coordinates are fractions of the window with the origin at the top left, so the pixel
// position depends on the screen size the test has set.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The base class is constructed before dev is initialised, so engine() is ready by then. The
// module pointer is dereferenced unchecked: SdlInput must be registered by that point. Events go
// straight to handleEvent, and the tests call step() before they read the resulting input.
struct DeviceGame : TestGame {
  SdlInput& dev = *engine().module<SdlInput>();
  void send(const SDL_Event& e) { dev.handleEvent(e); }
};

}  // namespace

TEST(SdlInput, KeyEventsGiveDownHeldUpFramesAndVirtualButtons) {
  DeviceGame g;
  g.send(keyEvent(SDL_SCANCODE_E, true));
  g.step();
  EXPECT_TRUE(g.input().getKeyDown(Key::E));
  EXPECT_TRUE(g.input().getButtonDown("Enter"));
  g.send(keyEvent(SDL_SCANCODE_E, true, /*repeat=*/true));  // auto-repeat is not a new press
  g.step();
  EXPECT_FALSE(g.input().getKeyDown(Key::E));
  EXPECT_FALSE(g.input().getButtonDown("Enter"));
  EXPECT_TRUE(g.input().getButton("Enter"));
  ASSERT_EQ(g.input().typed().size(), 1u);  // but a text field sees it as typing
  EXPECT_EQ(g.input().typed()[0].key, Key::E);
  // The key has been held over two frames by now. Its release has to show as an Up edge for one
  // frame, and the further empty step must leave the button neither held nor pressed.
  g.send(keyEvent(SDL_SCANCODE_E, false));
  g.step();
  EXPECT_TRUE(g.input().getKeyUp(Key::E));
  EXPECT_TRUE(g.input().getButtonUp("Enter"));
  g.step();
  EXPECT_FALSE(g.input().getButton("Enter"));
}

TEST(SdlInput, TextEventsAreTyping) {
  DeviceGame g;
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  // The text field is a fixed array inside the event, so the copy is bounded by its size. The
  // string is three bytes of UTF-8 for two characters and must come back byte for byte.
  std::snprintf(t.text.text, sizeof t.text.text, "%s", "h\xC3\xA9");  // "hé"
  g.send(t);
  g.step();
  EXPECT_EQ(g.input().textInput(), "h\xC3\xA9");
}

TEST(SdlInput, EscapeAndAndroidBackAreBothTheBackKey) {
  for (SDL_Scancode sc : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    // A new game for each scancode, so a key still held from the first round cannot satisfy the
    // checks of the second.
    DeviceGame g;
    g.send(keyEvent(sc, true));
    g.step();
    EXPECT_TRUE(g.input().getKeyDown(Key::Escape)) << sc;
    EXPECT_TRUE(g.input().getKeyDown(Key::Back)) << sc;
    EXPECT_TRUE(g.input().getButtonDown("Back")) << sc;
  }
}

TEST(SdlInput, DefaultKeyboardBindings) {
  // The value column matters for axis rows only; button rows are checked through their Down and Up
  // edges.
  struct Case { SDL_Scancode key; const char* name; bool axis; float value; };
  const Case cases[] = {
      {SDL_SCANCODE_W, "Vertical", true, 1},     {SDL_SCANCODE_UP, "Vertical", true, 1},
      {SDL_SCANCODE_S, "Vertical", true, -1},    {SDL_SCANCODE_DOWN, "Vertical", true, -1},
      {SDL_SCANCODE_A, "Horizontal", true, -1},  {SDL_SCANCODE_LEFT, "Horizontal", true, -1},
      {SDL_SCANCODE_D, "Horizontal", true, 1},   {SDL_SCANCODE_RIGHT, "Horizontal", true, 1},
      {SDL_SCANCODE_SPACE, "Handbrake", false, 1}, {SDL_SCANCODE_Q, "Nitro", false, 1},
      {SDL_SCANCODE_E, "Enter", false, 1},       {SDL_SCANCODE_F, "Exit", false, 1},
      {SDL_SCANCODE_C, "Camera", false, 1},
  };
  for (const Case& c : cases) {
    DeviceGame g;
    g.send(keyEvent(c.key, true));
    g.step();
    // The axis must reach its full value in the frame of the press and be back at 0 in the frame
    // of the release, so a smoothing ramp on keys would fail here. The gtest macros guard against
    // a dangling else, so the unbraced if/else pairs up as written.
    if (c.axis) EXPECT_FLOAT_EQ(g.input().getAxis(c.name), c.value) << c.name << " " << c.key;
    else EXPECT_TRUE(g.input().getButtonDown(c.name)) << c.name;
    g.send(keyEvent(c.key, false));
    g.step();
    if (c.axis) EXPECT_FLOAT_EQ(g.input().getAxis(c.name), 0) << c.name;
    else EXPECT_TRUE(g.input().getButtonUp(c.name)) << c.name;
  }
}

TEST(SdlInput, FocusLossReleasesHeldKeys) {
  DeviceGame g;
  g.send(keyEvent(SDL_SCANCODE_W, true));
  g.step();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  // SDL_WINDOWEVENT covers many window changes; this second field says which one. No key-up for W
  // is ever sent, so without the focus handling Vertical would stay at 1.
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  g.send(focus);
  g.step();
  EXPECT_TRUE(g.input().getKeyUp(Key::W));
  EXPECT_FLOAT_EQ(g.input().getAxis("Vertical"), 0);
}

TEST(SdlInput, GamepadStickTriggersAndButtons) {
  DeviceGame g;
  g.send(padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  g.step();
  EXPECT_FLOAT_EQ(g.input().getAxis("Horizontal"), 1.0f);
  // 3000 / 32767 is about 0.09, below the 0.2 threshold, so the axis returns to exactly 0 from its
  // earlier full deflection.
  g.send(padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000));  // inside the dead zone
  g.step();
  EXPECT_FLOAT_EQ(g.input().getAxis("Horizontal"), 0.0f);
  g.send(padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, -19660));  // 60% left: (0.6 - 0.2) / 0.8
  g.step();
  EXPECT_NEAR(g.input().getAxis("Horizontal"), -0.5f, 0.01f);
  // SDL's stick Y grows downwards, so the sign is turned round. The negative end of the raw range
  // is one larger than the positive end, yet the result must still be 1.
  g.send(padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // stick up drives forward
  g.step();
  EXPECT_FLOAT_EQ(g.input().getAxis("Vertical"), 1.0f);
  // The stick is centred first because it and the trigger feed the same Vertical axis; left at
  // full, it would compete with the trigger's -1.
  g.send(padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 0));
  g.send(padAxis(3, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));  // brake / reverse
  g.step();
  EXPECT_FLOAT_EQ(g.input().getAxis("Vertical"), -1.0f);
  g.send(padButton(3, SDL_CONTROLLER_BUTTON_A, true));
  g.send(padButton(3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
  g.step();
  EXPECT_TRUE(g.input().getButtonDown("Enter"));
  EXPECT_TRUE(g.input().getButtonDown("Nitro"));
  g.send(padButton(3, SDL_CONTROLLER_BUTTON_BACK, true));
  g.step();
  EXPECT_TRUE(g.input().getKeyDown(Key::Escape));

  // Unplugging the pad lets go of everything it held.
  SDL_Event removed{};
  // For a removal, SDL puts the instance id in which, matching the 3 used above. A, Back and the
  // left trigger are still held at this point, so the release checks below depend on this event
  // alone.
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 3;
  g.send(removed);
  g.step();
  EXPECT_TRUE(g.input().getButtonUp("Enter"));
  EXPECT_TRUE(g.input().getKeyUp(Key::Escape));
  EXPECT_FLOAT_EQ(g.input().getAxis("Vertical"), 0.0f);
}

TEST(SdlInput, TheLastDeviceUsedIsTheKeyboardThePadOrTheTouchscreen) {
  DeviceGame g;
  EXPECT_EQ(g.input().lastDevice(), InputDevice::None);
  struct Step {
    std::function<void(DeviceGame&)> act;
    InputDevice expected;
  };
  // The rows run in order on one game and build on each other: W stays down from the first row to
  // the last, where its release must leave the pad as the last device. The stick value of 30000 is
  // about 0.92, well outside the dead zone.
  const Step steps[] = {
      {[](DeviceGame& d) { d.send(keyEvent(SDL_SCANCODE_W, true)); }, InputDevice::Keyboard},
      {[](DeviceGame& d) { d.send(padAxis(2, SDL_CONTROLLER_AXIS_LEFTX, 30000)); }, InputDevice::Gamepad},
      {[](DeviceGame& d) { d.send(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)); }, InputDevice::Touch},
      {[](DeviceGame& d) { d.send(padButton(2, SDL_CONTROLLER_BUTTON_A, true)); }, InputDevice::Gamepad},
      {[](DeviceGame& d) { d.send(keyEvent(SDL_SCANCODE_W, false)); }, InputDevice::Gamepad},  // a release is no use
  };
  for (const Step& s : steps) {
    s.act(g);
    g.step();
    EXPECT_EQ(int(g.input().lastDevice()), int(s.expected));
  }
}

TEST(SdlInput, TheRemappedBackButtonOfThePadIsTheBackKey) {
  DeviceGame g;
  g.step();
  auto* bindings = ControlBindings::of(g.engine());
  ASSERT_NE(bindings, nullptr);
  ASSERT_TRUE(bindings->rebindGamepadButton("Back", SDL_CONTROLLER_BUTTON_GUIDE).ok);
  g.send(padButton(1, SDL_CONTROLLER_BUTTON_GUIDE, true));
  g.step();
  EXPECT_TRUE(g.input().getKeyDown(Key::Escape));
  EXPECT_TRUE(g.input().getButtonDown("Back"));
  // The new button is let go and the old one pressed within one frame, so a leftover binding on
  // the old button would have its press in this very step.
  g.send(padButton(1, SDL_CONTROLLER_BUTTON_GUIDE, false));
  g.send(padButton(1, SDL_CONTROLLER_BUTTON_BACK, true));
  g.step();
  EXPECT_FALSE(g.input().getKeyDown(Key::Escape)) << "the old back button is free";
}

TEST(SdlInput, IdlePadLeavesScriptedAxesAlone) {
  DeviceGame g;
  // A centred reading makes the pad known without moving anything.
  g.send(padAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0));
  g.step();
  g.input().queueAxis("Horizontal", -0.75f);  // an on-screen control or the input script
  // Several frames, because a pad that wrote its resting 0 on each frame would overwrite the
  // queued value after the first.
  g.step(3);
  EXPECT_FLOAT_EQ(g.input().getAxis("Horizontal"), -0.75f);
}

TEST(SdlInput, TouchesArePointersWithTheirOwnIds) {
  DeviceGame g;
  // The screen size is static and outlives this game, so the test sets it again at its end. With
  // 800 by 600, the first finger lands at x = 0.25 * 800 = 200 and y = 600 - 0.25 * 600 = 450.
  Screen::set(800, 600);
  g.send(finger(SDL_FINGERDOWN, 101, 0.25f, 0.25f));
  g.send(finger(SDL_FINGERDOWN, 202, 0.75f, 0.5f));
  g.step();
  auto ev = g.input().pointerEvents();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].kind, PointerEvent::Kind::Press);
  EXPECT_EQ(ev[0].pointerId, 0);
  EXPECT_TRUE(ev[0].touch);
  EXPECT_TRUE(g.input().touchSeen());
  EXPECT_FLOAT_EQ(ev[0].position.x, 200);
  EXPECT_FLOAT_EQ(ev[0].position.y, 450);  // origin bottom-left
  EXPECT_EQ(ev[1].pointerId, 1);
  // The second finger ends at 0.6 * 800 = 480. Its two moves give one event, which comes ahead of
  // the first finger's release.
  g.send(finger(SDL_FINGERMOTION, 202, 0.5f, 0.5f));
  g.send(finger(SDL_FINGERMOTION, 202, 0.6f, 0.5f));  // moves of one frame collapse to the last
  g.send(finger(SDL_FINGERUP, 101, 0.25f, 0.25f));
  g.step();
  ev = g.input().pointerEvents();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].kind, PointerEvent::Kind::Move);
  EXPECT_FLOAT_EQ(ev[0].position.x, 480);
  EXPECT_EQ(ev[1].kind, PointerEvent::Kind::Release);
  EXPECT_EQ(ev[1].pointerId, 0);
  g.send(finger(SDL_FINGERDOWN, 303, 0.1f, 0.1f));  // the freed id is taken again
  g.step();
  ASSERT_EQ(g.input().pointerEvents().size(), 1u);
  EXPECT_EQ(g.input().pointerEvents()[0].pointerId, 0);
  Screen::set(1280, 720);
}

TEST(SdlInput, MouseMovementIsAPerFrameUnboundedAxis) {
  DeviceGame g;
  Screen::set(800, 600);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 100;
  m.motion.y = 100;
  m.motion.xrel = 40;
  m.motion.yrel = -15;
  g.send(m);
  // Sent twice to show that relative motion adds up within a frame: 2 * 40 = 80 pixels give 8.0,
  // or 0.1 per pixel, and 2 * -15 = -30 gives +3.0 once the sign is turned.
  g.send(m);
  g.step();
  EXPECT_FLOAT_EQ(g.input().getAxis("Mouse X"), 8.0f);  // 80 pixels, not clamped to 1
  EXPECT_FLOAT_EQ(g.input().getAxis("Mouse Y"), 3.0f);  // up is positive
  g.step();
  EXPECT_FLOAT_EQ(g.input().getAxis("Mouse X"), 0.0f);

  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 10;
  b.button.y = 20;
  g.send(b);
  SDL_Event fromTouch = b;
  // SDL can also report a touch as a mouse event carrying this id. Counting both would turn one
  // tap into two presses, hence the single event expected below.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;  // already delivered as a touch
  g.send(fromTouch);
  g.step();
  ASSERT_EQ(g.input().pointerEvents().size(), 1u);
  EXPECT_EQ(g.input().pointerEvents()[0].kind, PointerEvent::Kind::Press);
  EXPECT_FLOAT_EQ(g.input().pointerEvents()[0].position.y, 580);
  EXPECT_FALSE(g.input().pointerEvents()[0].touch);
  // Buttons are counted from 0 here, whereas SDL_BUTTON_LEFT is 1.
  EXPECT_TRUE(g.dev.mouseButton(0));

  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  // Two notches reach the axis scaled by 0.1, but the pointer event carries the unscaled 2. The
  // left button is still held and adds no event of its own.
  w.wheel.y = 2;
  g.send(w);
  g.step();
  EXPECT_FLOAT_EQ(g.input().getAxis("Mouse ScrollWheel"), 0.2f);
  ASSERT_EQ(g.input().pointerEvents().size(), 1u);
  EXPECT_FLOAT_EQ(g.input().pointerEvents()[0].scroll.y, 2.0f);
  Screen::set(1280, 720);
}

TEST(SdlInput, AccelerometerReadsInG) {
  DeviceGame g;
  g.step();
  EXPECT_FALSE(g.input().hasAccelerometer()) << "no sensor: the tilt scheme can say so";
  SDL_Event s{};
  s.type = SDL_SENSORUPDATE;
  s.sensor.data[0] = 0;
  // SDL reports m/s² and a device at rest shows the upward reaction to gravity. Dividing by
  // standard gravity and turning the sign gives the pull, -1 on Y.
  s.sensor.data[1] = SDL_STANDARD_GRAVITY;  // held upright
  s.sensor.data[2] = 0;
  g.send(s);
  g.step();
  EXPECT_TRUE(g.dev.hasAccelerometer());
  g.step();
  EXPECT_TRUE(g.input().hasAccelerometer());
  EXPECT_NEAR(g.input().getAxis("Acceleration Y"), -1.0f, 1e-5);
  EXPECT_NEAR(g.dev.acceleration().y, -1.0f, 1e-5);
}

TEST(SdlInput, AccelerationFollowsTheScreenOrientation) {
  // Device held upright, its right side tipped down a little: pull to the device's -y and +x.
  const Vec3 device{0.2f, -0.98f, 0};
  struct Case { SDL_DisplayOrientation o; Vec3 screen; };
  // Landscape maps (x, y) to (-y, x), so (0.2, -0.98) becomes (0.98, 0.2); the flipped one maps to
  // (y, -x), and upside-down portrait negates both. An unknown orientation is treated as portrait.
  const Case cases[] = {
      {SDL_ORIENTATION_PORTRAIT, {0.2f, -0.98f, 0}},
      {SDL_ORIENTATION_UNKNOWN, {0.2f, -0.98f, 0}},
      {SDL_ORIENTATION_LANDSCAPE, {0.98f, 0.2f, 0}},  // sideways: the device's bottom is the screen's right
      {SDL_ORIENTATION_LANDSCAPE_FLIPPED, {-0.98f, -0.2f, 0}},
      {SDL_ORIENTATION_PORTRAIT_FLIPPED, {-0.2f, 0.98f, 0}},
  };
  for (const Case& c : cases) {
    Vec3 v = accelerationOnScreen(device, c.o);
    EXPECT_NEAR(v.x, c.screen.x, 1e-6) << c.o;
    EXPECT_NEAR(v.y, c.screen.y, 1e-6) << c.o;
  }
}
