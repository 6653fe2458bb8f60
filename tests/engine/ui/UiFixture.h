#pragma once
// A headless world with the widgets running (no window, no GL): pointer events are
// injected into Input and routed by the UI during the next frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Presentation.h"
#include "tests/support/TestWorld.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::RegisterPresentationComponents(world.Registry());
    engine::PresentationSettings settings;
    settings.headless = true;
    settings.width = 1280;
    settings.height = 720;
    presentation = std::make_unique<engine::Presentation>(world.GetEngine(), settings);
  }
  void TearDown() override {
    presentation.reset();
    engine::Input::Reset();
    engine::Screen::Reset();
  }

  void Press(engine::Vec2 p) { engine::Input::InjectMouseButton(0, true, p); }
  void Release(engine::Vec2 p) { engine::Input::InjectMouseButton(0, false, p); }
  void MoveTo(engine::Vec2 p) { engine::Input::InjectMouseMove(p); }
  void Click(engine::Vec2 p) {
    Press(p);
    Release(p);
  }

  testing_support::TestWorld world;
  std::unique_ptr<engine::Presentation> presentation;
};
