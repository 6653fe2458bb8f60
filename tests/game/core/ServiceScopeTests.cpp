/*
 * Checks the service scopes: services start in binding order, stop in reverse, tick with their
 * scope, and are looked up in the nearest scope first and then in its parents. The SceneContext
 * tests build such a scope from a loaded scene. Its installers run and its components are injected
 * during loading, before the first frame, and unloading the scene stops its services. The last
 * test runs two games at once to show that each scene reaches its own project.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "game/core/di/ProjectContext.h"
#include "game/core/di/SceneContext.h"
#include "game/core/di/ServiceScope.h"
#include "tests/support/TestWorld.h"

using Kelvash::Core::IDisposable;
using Kelvash::Core::IInitializable;
using Kelvash::Core::IInjectable;
using Kelvash::Core::ITickable;
using Kelvash::Core::ProjectContext;
using Kelvash::Core::ServiceScope;
using testing_support::TestWorld;

namespace {

using Journal = std::vector<std::string>;

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

// Takes part in the whole life cycle: start and stop go into the journal, where their order can be
// compared, while ticks are merely counted.
struct Service : IInitializable, ITickable, IDisposable, IGreeter {
  Service(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
  void Initialize() override { journal.push_back(name + ".start"); }
  void Tick() override { ++ticks; }
  void Dispose() override { journal.push_back(name + ".stop"); }
  std::string Greet() const override { return "hello from " + name; }
  // Dispose writes here, so the journal must outlive the scope. The tests declare it first, which
  // makes it the last to be destroyed.
  Journal& journal;
  std::string name;
  int ticks = 0;
};

struct Other : IInitializable {
  explicit Other(Journal& j) : journal(j) {}
  void Initialize() override { journal.push_back("other.start"); }
  Journal& journal;
};

// A scene component that asks for a service.
struct Consumer : engine::Component, IInjectable {
  Service* service = nullptr;
  bool hadServiceAtStart = false;
  // Runs before Start, which records whether the service had arrived by then. TryResolve gives
  // null when no scope has the service, so a missing one does not throw here.
  void Inject(ServiceScope& scope) override { service = scope.TryResolve<Service>(); }
  void Start() override { hadServiceAtStart = service != nullptr; }
};

}  // namespace

TEST(ServiceScope, StartsInBindingOrderStopsInReverseAndResolvesThroughParents) {
  Journal j;
  ServiceScope app("App");
  Service& a = app.Bind<Service, IGreeter>(j, "a");
  ServiceScope level("Level", &app);
  level.Bind<Other>(j);
  // Bound without IGreeter, unlike the one in app. Asking level for IGreeter therefore goes up to
  // a, while asking it for Service finds b at once.
  Service& b = level.Bind<Service>(j, "b");

  app.Start();
  level.Start();
  // Ticks only the level's own services, so b counts 1 and a stays at 0.
  level.Tick();
  EXPECT_EQ(j, (Journal{"a.start", "other.start", "b.start"}));
  EXPECT_EQ(level.TryResolve<IGreeter>()->Greet(), "hello from a") << "interfaces resolve through the parent";
  EXPECT_EQ(&level.Resolve<Service>(), &b) << "the nearer scope wins";
  EXPECT_EQ(b.ticks, 1);
  EXPECT_EQ(a.ticks, 0);
  // Look-up goes from child to parent, never down, so app cannot see what level bound. TryResolve
  // answers with null, Resolve with an exception.
  EXPECT_EQ(app.TryResolve<Other>(), nullptr);
  EXPECT_THROW(app.Resolve<Other>(), std::logic_error);

  level.Dispose();
  // The second call must do nothing, hence the single b.stop counted below.
  level.Dispose();
  EXPECT_EQ(j.back(), "b.stop");
  EXPECT_EQ(std::count(j.begin(), j.end(), "b.stop"), 1);
}

TEST(SceneContext, BuildsTheScenesScopeAndInjectsBeforeTheFirstStart) {
  Journal j;
  TestWorld world;
  ProjectContext project(world.GetEngine());
  // The installer and the component types have to be registered before the scene is loaded,
  // because loading already looks them up by name.
  project.Installers().Register("TestInstaller", [&j](ServiceScope& scope) { scope.Bind<Service>(j, "level"); });
  Kelvash::Core::RegisterSceneContext(world.Registry(), project);
  world.Registry().Register<Consumer>("Consumer");
  project.Start();

  engine::Scene& scene = world.LoadSceneText(R"({"objects":[
      {"name":"Context","components":[{"type":"SceneContext","installers":["TestInstaller"]}]},
      {"name":"User","children":[{"name":"Deep","components":[{"type":"Consumer"}]}]}]})",
                                             "Level");
  // No frame has run yet, so the service must have been injected during loading, even though the
  // consumer sits one level down in a different object from the context.
  Consumer* consumer = scene.Find("User/Deep")->GetComponent<Consumer>();
  ASSERT_NE(consumer->service, nullptr);
  world.Step(3);
  EXPECT_TRUE(consumer->hadServiceAtStart);
  EXPECT_EQ(consumer->service->ticks, 3) << "scene services tick every frame";
  EXPECT_EQ(Kelvash::Core::SceneContext::Of(&scene)->Scope()->Name(), "Level");

  // Unloading disposes the scope and writes level.stop. The consumer goes with its scene, so its
  // pointer must not be used after this.
  world.Scenes().UnloadScene(scene);
  EXPECT_EQ(j, (Journal{"level.start", "level.stop"})) << "scene services live exactly as long as their scene";
}

// The exception comes from loading itself; no frame is needed to find the wrong name.
TEST(SceneContext, AnUnknownInstallerIsAContentError) {
  TestWorld world;
  ProjectContext project(world.GetEngine());
  Kelvash::Core::RegisterSceneContext(world.Registry(), project);
  EXPECT_THROW(world.LoadSceneText(R"({"objects":[{"components":[{"type":"SceneContext","installers":["Nope"]}]}]})"),
               std::runtime_error);
}

TEST(SceneContext, TheScenesOfTwoGamesSideBySideHangBelowTheirOwnProjectsAndReachTheirOwnEngines) {
  Journal j;
  constexpr const char* kLevel = R"({"objects":[
      {"name":"Context","components":[{"type":"SceneContext","installers":["Nothing"]}]},
      {"name":"User","components":[{"type":"Consumer"}]}]})";
  struct Game {
    Game(Journal& j, std::string name) : project(world.GetEngine()) {
      // The scene's installer binds nothing, so a consumer can get this service only by going up
      // from its scene's scope to the project's.
      project.Scope().Bind<Service>(j, std::move(name));
      project.Installers().Register("Nothing", [](ServiceScope&) {});
      Kelvash::Core::RegisterSceneContext(world.Registry(), project);
      world.Registry().Register<Consumer>("Consumer");
    }
    // Declared before project, whose constructor takes this world's engine; swapping the two would
    // use the world before it exists.
    TestWorld world;
    ProjectContext project;
  };
  Game first(j, "first");
  Game second(j, "second");  // the newer game: what a run-wide look-up would find

  engine::Scene& a = first.world.LoadSceneText(kLevel, "Level");
  engine::Scene& b = second.world.LoadSceneText(kLevel, "Level");
  // Both scenes have the same name and content, so only the service names and the addresses of the
  // engine's objects can tell the two games apart.
  for (auto [scene, game, name] : {std::tuple{&a, &first, "first"}, std::tuple{&b, &second, "second"}}) {
    Consumer* consumer = scene->Find("User")->GetComponent<Consumer>();
    ASSERT_NE(consumer->service, nullptr) << name;
    EXPECT_EQ(consumer->service->name, name);
    ServiceScope* scope = Kelvash::Core::SceneContext::Of(scene)->Scope();
    EXPECT_EQ(&scope->Resolve<engine::SceneManager>(), &game->world.Scenes()) << name;
    EXPECT_EQ(&scope->Resolve<engine::RoutineScheduler>(), &game->world.GetEngine().Routines()) << name;
  }
}
