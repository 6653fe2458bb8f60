/*
 * Checks that GameEventsInstaller registers the aliases of its listed classes on the event bus
 * bound in the scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameEventsInstaller.h"
#include "game/core/EventManager.h"
#include "game/core/EventRecord.h"
#include "game/core/di/ServiceScope.h"

namespace {

class NamedRecord : public EventRecord, public IEventAlias {
 public:
  std::vector<std::string> Aliases() const override { return {"Named", "AlsoNamed"}; }
};

TEST(GameEventsInstallerTest, EveryListedAliasClassIsRegisteredOnTheScopesBusAndAnEmptyListRegistersNothing) {
  EventManager events;
  Kelvash::Core::ServiceScope scope("MainScene");
  scope.BindInstance(events);

  // The empty installer goes first because both share one bus; after the second install "Named"
  // would be found either way.
  app::GameEventsInstaller none;
  none.Install(scope);
  EXPECT_EQ(events.FindAlias("Named"), nullptr);

  app::GameEventsInstaller listed;
  listed.Add<NamedRecord>().Install(scope);
  // Stops the test before a null result could be dereferenced.
  ASSERT_NE(events.FindAlias("Named"), nullptr);
  EXPECT_EQ(*events.FindAlias("AlsoNamed"), EventType::Of<NamedRecord>());
}

}  // namespace
