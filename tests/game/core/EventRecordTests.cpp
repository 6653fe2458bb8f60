/*
 * Checks the game's event records in three ways: which of them carry the IEventSignal marker,
 * whether their constructor arguments reach the fields, and whether a record with data arrives
 * through the bus intact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/IEventSignal.h"
#include "game/core/events/ChangeMainSceneScreenEvent.h"
#include "game/core/events/ChangeMusicEvent.h"
#include "game/core/events/ChangeOrientationEvent.h"
#include "game/core/events/ChangePlayerSkinEvent.h"
#include "game/core/events/DateTimeSettingEvent.h"
#include "game/core/events/GameEndEvent.h"
#include "game/core/events/GameStartEvent.h"
#include "game/core/events/InitSDKEvent.h"
#include "game/core/events/LocalizationUpdateEvent.h"
#include "game/core/events/NewSkinOpenedEvent.h"
#include "game/core/events/OpenScreenMainSceneEvent.h"
#include "game/core/events/PreviosMainSceneScreenEvent.h"
#include "game/core/events/ShowActiveSkinEvent.h"
#include "game/core/events/SkinShopTimeUpdateEvent.h"
#include "game/core/events/SkinShopUpdateEvent.h"
#include "game/core/events/SoftMoneyUpdateEvent.h"

using namespace Kelvash;

namespace {

// Holds a record through its base class, so records of different types fit in one list, next to
// the expected result.
struct RecordCase {
  std::unique_ptr<EventRecord> record;
  bool signal;
};

// The expected flag is stated for each record, since it cannot be read off the constructor:
// ChangeMusicEvent takes a bool and is a signal, while GameStartEvent takes nothing and is not.
TEST(EventRecordTest, ExactlyTheCatalogueRecordsWithoutDataCarryTheSignalMarker) {
  std::vector<RecordCase> cases;
  // The auto parameter keeps the concrete type, so the whole object is moved to the heap before
  // the pointer becomes an EventRecord pointer. A parameter of the base type would slice off the
  // marker.
  auto add = [&](auto record, bool signal) {
    cases.push_back({std::make_unique<decltype(record)>(std::move(record)), signal});
  };
  add(Level::GameStartEvent{}, false);
  add(Level::GameEndEvent(true, 1), false);
  add(Currency::SoftMoneyUpdateEvent{}, true);
  add(Skins::NewSkinOpenedEvent("HeadCap"), false);
  add(Skins::ChangePlayerSkinEvent(Skins::TypeSkin::Head, "HeadCap"), false);
  add(Skins::ShowActiveSkinEvent{}, false);
  add(Shop::SkinShopUpdateEvent{}, false);
  add(Shop::SkinShopTimeUpdateEvent(std::chrono::seconds(5)), false);
  add(Setting::ChangeMusicEvent(true), true);
  add(DateTimeCheck::DateTimeSettingEvent{}, true);
  add(MainSceneScreen::ChangeMainSceneScreenEvent(MainSceneScreen::MainSceneScreenType::Shop), false);
  add(MainSceneScreen::OpenScreenMainSceneEvent(nullptr), false);
  add(MainSceneScreen::PreviosMainSceneScreenEvent{}, false);
  add(LocalizationUpdateEvent{}, true);
  add(InitSDKEvent{}, true);
  add(Utils::ChangeOrientationEvent{}, true);
  // Must be raised together with the list whenever a record is added above.
  ASSERT_EQ(cases.size(), 16u);
  // The cast looks at the runtime type and crosses from EventRecord to the marker, giving null
  // when the object does not carry it.
  for (const RecordCase& c : cases)
    EXPECT_EQ(dynamic_cast<const IEventSignal*>(c.record.get()) != nullptr, c.signal)
        << typeid(*c.record).name();
}

TEST(EventRecordTest, RecordsCarryWhatTheirConstructorWasGiven) {
  const Level::GameEndEvent end(false, 4);
  EXPECT_FALSE(end.IsPlayerWin);
  EXPECT_EQ(end.Place, 4);

  const Skins::ChangePlayerSkinEvent change(Skins::TypeSkin::Tail, "TailFox");
  EXPECT_EQ(change.Type, Skins::TypeSkin::Tail);
  EXPECT_EQ(change.SkinId, "TailFox");

  // A negative span of less than a second must survive: rounding to whole seconds would lose the
  // -500.
  const Shop::SkinShopTimeUpdateEvent time(std::chrono::milliseconds(-500));
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(time.Time).count(), -500);

  const MainSceneScreen::ChangeMainSceneScreenEvent plain(MainSceneScreen::MainSceneScreenType::Skins);
  EXPECT_FALSE(plain.CanReopen);
  EXPECT_FALSE(plain.Param.has_value());
  // Param is a std::any, and any_cast needs the exact stored type. Passing a bare literal would
  // store a character pointer, and the cast to std::string below would throw.
  const MainSceneScreen::ChangeMainSceneScreenEvent withParam(MainSceneScreen::MainSceneScreenType::Skins, true,
                                                              std::string("Head"));
  EXPECT_TRUE(withParam.CanReopen);
  EXPECT_EQ(std::any_cast<std::string>(withParam.Param), "Head");
}

TEST(EventRecordTest, ARecordWithFieldsTravelsTheBusByItsOwnClass) {
  EventManager bus;
  // Starts at 0, so the 3 can only have come from the delivered record.
  int place = 0;
  bus.Subscribe<Level::GameEndEvent>(engine::Delegate<void(const Level::GameEndEvent&)>::FromLambda(
      &bus, "totals", [&](const Level::GameEndEvent& e) { place = e.Place; }));
  bus.Send(Level::GameEndEvent(false, 3));
  EXPECT_EQ(place, 3);
}

}  // namespace
