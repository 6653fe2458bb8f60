/*
 * Tests small display helpers one by one: a canvas made on demand, the frame-rate label, the
 * orientation watch, tween sequences tied to scene objects, the icon lookup, the shader clock and
 * a graphic that paints nothing. A test sets up what it needs in a fresh TestWorld, steps frames
 * where time matters, and reads labels, counters or captured log messages. Some of the state is
 * static, such as the canvas template, the screen and the input, so it has to be put back before
 * the next test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/events/ChangeOrientationEvent.h"
#include "game/shell/DynamicCanvas.h"
#include "game/shell/EmptyGraphic.h"
#include "game/shell/FPSCounter.h"
#include "game/shell/MonitoringOrientation.h"
#include "game/shell/ShadersManager.h"
#include "game/shell/SpriteSetting.h"
#include "game/shell/TweenSequenceUtils.h"
#include "tests/support/TestWorld.h"

namespace {

using Kelvash::Utils::ChangeOrientationEvent;
using Kelvash::Utils::MonitoringOrientation;
using Kelvash::Utils::TweenSequenceUtils;

class VisualUtilityTest : public ::testing::Test {
 protected:
  // Screen and Input are static and outlive the world, so a changed size, lost focus or injected
  // click would carry over into the next test.
  void TearDown() override {
    engine::Screen::Reset();
    engine::Input::Reset();
  }
  testing_support::TestWorld world;
};

TEST_F(VisualUtilityTest, TheDynamicCanvasIsMadeOnFirstUseAndMadeAgainAfterItWasDestroyed) {
  DynamicCanvas* first = DynamicCanvas::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DynamicCanvas::Instance(), first);
  EXPECT_NE(first->GetComponent<engine::Canvas>(), nullptr);
  // The id is kept because the new canvas may get the old one's address, which makes a pointer
  // comparison worthless once the first is destroyed.
  int32_t firstId = first->GetInstanceID();

  engine::Destroy(&first->GetGameObject());
  world.Step();
  DynamicCanvas* second = DynamicCanvas::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);
  EXPECT_EQ(DynamicCanvas::Instance(), second);
}

TEST_F(VisualUtilityTest, TheDynamicCanvasIsBuiltFromItsTemplateWhenOneIsSet) {
  DynamicCanvas::SetTemplate(world.PrefabFromText(R"({ "name": "FloatingCanvas",
      "components": [{ "type": "Canvas", "sortingOrder": 7 }] })"));
  // Has to come before Instance(), which builds the canvas from the type name in the template.
  engine::RegisterPresentationComponents(world.Registry());
  DynamicCanvas* canvas = DynamicCanvas::Instance();
  // The template is static; cleared here, it does not reach later tests.
  DynamicCanvas::SetTemplate(nullptr);
  EXPECT_EQ(canvas->GetGameObject().Name(), "FloatingCanvas");
  EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->SortingOrder(), 7);
  engine::Destroy(&canvas->GetGameObject());
  world.Step();
}

TEST_F(VisualUtilityTest, TheFrameRateLabelShowsTheLowestRateOfEachHalfSecond) {
  auto& go = world.Spawn("Fps");
  auto& text = go.AddComponent<engine::Text>();
  go.AddComponent<FPSCounter>();
  engine::Engine& engine = world.GetEngine();
  auto run = [&](int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  };
  run(20, 0.02f);  // 0.4 s at 50 fps
  EXPECT_EQ(text.GetText(), "");
  run(6, 0.02f);  // past the first half second: the minimum started at 0
  EXPECT_EQ(text.GetText(), "0");
  run(10, 0.02f);
  engine.Step(0.04f);  // one slow frame of 25 fps
  run(20, 0.02f);
  EXPECT_EQ(text.GetText(), "25");
  run(26, 0.02f);
  EXPECT_EQ(text.GetText(), "50");
}

struct OrientationCounter {
  int count = 0;
  void On() { ++count; }
};

TEST_F(VisualUtilityTest, AWindowResizeIsReportedOnceAndAFocusReturnOnceMore) {
  EventManager bus;
  OrientationCounter counter;
  bus.Subscribe<ChangeOrientationEvent, &OrientationCounter::On>(&counter);
  auto& go = world.Spawn("Orientation");
  auto& watch = go.AddComponent<MonitoringOrientation>();
  watch.SetEventManager(&bus);
  EXPECT_EQ(MonitoringOrientation::Instance(), &watch);
  world.Step(5);
  EXPECT_EQ(counter.count, 0);

  // Ten frames follow the resize, so a watch that kept reporting the same new size would push the
  // count past 1.
  engine::Screen::SetSize(1600, 900);
  world.Step(10);
  EXPECT_EQ(counter.count, 1);

  // There is no step in between: the event is sent from within the focus change, for the return
  // and not for the loss.
  engine::Screen::SetFocus(false);
  engine::Screen::SetFocus(true);
  EXPECT_EQ(counter.count, 2);
}

TEST_F(VisualUtilityTest, ASecondOrientationWatchRemovesItself) {
  auto& first = world.Spawn("First").AddComponent<MonitoringOrientation>();
  auto& secondObject = world.Spawn("Second");
  secondObject.AddComponent<MonitoringOrientation>();
  world.Step();
  EXPECT_EQ(MonitoringOrientation::Instance(), &first);
  // The second watch takes just its component away. Its object stays and can still be asked for
  // components.
  EXPECT_EQ(secondObject.GetComponent<MonitoringOrientation>(), nullptr);
}

// Has no behaviour; it gives the scene texts a component type to name and the sequences an owner.
class Mover final : public engine::Component {};

TEST_F(VisualUtilityTest, UnloadingASceneKillsTheSequencesOfItsObjectsWithOneWarningEach) {
  engine::TweenSystem tweens(world.GetEngine());
  world.Registry().Register<Mover>("Mover");
  engine::Scene& level = world.LoadSceneText(R"({ "objects": [
      { "name": "PlatformA", "components": [{ "type": "Mover" }] },
      { "name": "PlatformB", "components": [{ "type": "Mover" }] } ] })",
                                             "Level3");
  engine::Scene& menu = world.LoadSceneText(R"({ "objects": [{ "name": "Panel", "components": [{ "type": "Mover" }] }] })",
                                            "Menu");
  auto* a = level.Find("PlatformA")->GetComponent<Mover>();
  auto* b = level.Find("PlatformB")->GetComponent<Mover>();
  auto* panel = menu.Find("Panel")->GetComponent<Mover>();
  engine::Sequence sa = TweenSequenceUtils::CreateSequence(*a);
  engine::Sequence sb = TweenSequenceUtils::CreateSequence(*b);
  engine::Sequence sp = TweenSequenceUtils::CreateSequence(*panel);
  // Thirty seconds outlast the few steps below, so a sequence found inactive was killed and did
  // not just run out.
  for (engine::Sequence* s : {&sa, &sb, &sp}) s->AppendInterval(30.0f);
  EXPECT_TRUE(TweenSequenceUtils::IsSubscribed());
  // The id begins with the scene and object name, which lets the warnings say whose sequence was
  // killed.
  EXPECT_EQ(sa.Id().rfind("Level3 PlatformA (", 0), 0u) << sa.Id();
  world.Step(3);

  world.Scenes().UnloadScene(level);
  EXPECT_FALSE(sa.IsActive());
  EXPECT_FALSE(sb.IsActive());
  EXPECT_TRUE(sp.IsActive());
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Warning, "It's murdered!!!"), 2u);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Warning, "Sequence scene Level3 PlatformA"), 1u);

  TweenSequenceUtils::ResetSequence(sp);
  EXPECT_FALSE(sp.IsActive());
  world.Scenes().UnloadScene(menu);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Warning, "It's murdered!!!"), 2u) << "a reset sequence is gone already";
}

TEST_F(VisualUtilityTest, ReplacingASequenceCompletesTheOldOneWhenAskedAndGivesAFreshOne) {
  engine::TweenSystem tweens(world.GetEngine());
  auto& owner = world.Spawn("Door").AddComponent<Mover>();
  int completed = 0;
  engine::Sequence old = TweenSequenceUtils::CreateSequence(owner);
  // The callback is due after 5 s and one frame passes, so a count of 1 has to come from
  // ReplaceSequence completing the old sequence.
  old.AppendInterval(5.0f).AppendCallback([&completed] { ++completed; });
  world.Step();
  engine::Sequence fresh = TweenSequenceUtils::ReplaceSequence(old, owner, true, true);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_NE(fresh.Id().find(" Door ("), std::string::npos) << fresh.Id();
}

TEST_F(VisualUtilityTest, AnUnknownCurrencyIdLogsAndFallsBackToTheFirstIcon) {
  Kelvash::SpriteSetting setting;
  // An empty list has no first icon to fall back on, so the result is null.
  EXPECT_EQ(setting.GetSoftSprite("coins"), nullptr);
  auto coin = engine::Sprite::Circle();
  auto gem = engine::Sprite::Rounded(4.0f);
  // Order matters: the first entry is what an unknown id falls back to.
  setting.SoftMonies = {{"coins", coin}, {"gems", gem}};
  EXPECT_EQ(setting.GetSoftSprite("gems"), gem);
  EXPECT_EQ(setting.GetSoftSprite("stars"), coin);
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "Sprite for id stars isn't find!!!"), 1u);
}

TEST_F(VisualUtilityTest, TheShaderClockFollowsGameTime) {
  world.Spawn("Shaders").AddComponent<Gameplay::ShadersManager>();
  world.Step(10);
  EXPECT_NEAR(engine::Shader::GetGlobalFloat("_GTime"), engine::Time::TimeSinceStart(), 1e-5f);
  // Ten steps of 0.02 s make 0.2 s. The lower bound keeps the comparison above from passing with
  // both clocks at 0.
  EXPECT_GT(engine::Shader::GetGlobalFloat("_GTime"), 0.15f);
}

// Counts the calls that would put something on the screen. Measuring and clipping are left out
// because they draw nothing by themselves.
class RecordingPainter final : public engine::UiPainter {
 public:
  int calls = 0;
  void FillRect(const engine::UiRect&, engine::Vec4, float) override { ++calls; }
  void StrokeRect(const engine::UiRect&, engine::Vec4, float, float) override { ++calls; }
  void FillTriangle(engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec4) override { ++calls; }
  void FillCircle(engine::Vec2, float, engine::Vec4) override { ++calls; }
  void FillArc(engine::Vec2, float, float, float, engine::Vec4) override { ++calls; }
  void DrawSprite(const engine::Sprite&, const engine::UiRect&, engine::Vec2, engine::Vec2, engine::Vec4) override { ++calls; }
  void DrawText(std::string_view, const engine::UiRect&, float, bool, engine::TextAnchor, engine::Vec4) override { ++calls; }
  engine::Vec2 MeasureText(std::string_view, float, bool) override { return engine::Vec2(0.0f); }
  void PushClip(const engine::UiRect&) override {}
  void PopClip() override {}
};

TEST_F(VisualUtilityTest, AnEmptyGraphicCatchesClicksAndPaintsNothing) {
  engine::PresentationSettings settings;
  engine::Presentation presentation(world.GetEngine(), settings);
  auto& canvas = world.Spawn("Canvas");
  canvas.AddComponent<engine::Canvas>().SetReferenceResolution(engine::Vec2(1280, 720));
  auto& area = engine::GameObject::Create("TouchArea", &canvas);
  area.AddComponent<engine::RectTransform>().SetSizeDelta(engine::Vec2(400, 400));
  area.AddComponent<Kelvash::Utils::EmptyGraphic>();
  auto& button = area.AddComponent<engine::Button>();
  world.Step();
  // The point is the middle of the 1280 x 720 reference, which the 400 x 400 area has to cover.
  // Press and release both arrive before the step, so a click within a single frame must count.
  engine::Input::InjectMouseButton(0, true, engine::Vec2(640, 360));
  engine::Input::InjectMouseButton(0, false, engine::Vec2(640, 360));
  world.Step();
  EXPECT_TRUE(button.Clicked());
  RecordingPainter painter;
  presentation.Ui().Draw(painter);
  EXPECT_EQ(painter.calls, 0);
}

}  // namespace
