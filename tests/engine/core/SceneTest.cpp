/*
 * Checks how scenes are loaded, activated, unloaded and tied to their engine. Scenes come from a
 * small JSON text, either through a temporary file or directly, and the results are read from
 * look-ups by name, from events and from Probe journals. A Scene reference is dead once its scene
 * is unloaded, so later checks go by name or by a Ref. Journals are declared before the world so
 * that they outlive the components writing to them.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using testing_support::TestWorld;

namespace {

// Two roots, one of them with a child, so tests can tell the root count from the object count and
// can look up a nested path.
constexpr const char* kArena = R"({ "objects": [ { "name": "Floor" }, { "name": "Spawn", "children": [ { "name": "Point" } ] } ] })";

// One list takes all three events, so their order relative to each other can be compared as well
// as their presence.
struct SceneLog {
  std::vector<std::string> events;
  void Loaded(Scene& s, LoadSceneMode) { events.push_back("loaded " + s.Name()); }
  void Unloaded(Scene& s) { events.push_back("unloaded " + s.Name()); }
  void Active(Scene*, Scene& next) { events.push_back("active " + next.Name()); }
};

}  // namespace

TEST(Scenes, AdditiveAsyncLoadHappensNextFrameAndIsAnnounced) {
  TestWorld world;
  SceneLog log;
  auto& scenes = world.Scenes();
  scenes.SceneLoaded.Add<&SceneLog::Loaded>(&log);
  scenes.SceneUnloaded.Add<&SceneLog::Unloaded>(&log);
  scenes.ActiveSceneChanged.Add<&SceneLog::Active>(&log);
  // The file's name without its extension becomes the scene's name, which the look-ups below rely
  // on.
  std::string path = world.WriteTempFile("Arena.json", kArena);

  engine::AsyncOperationPtr op = scenes.LoadSceneAsync(path);
  // Nothing is visible yet: the operation is open and the scene cannot be found until a frame has
  // run.
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(scenes.GetSceneByName("Arena"), nullptr);
  world.Step();
  ASSERT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Succeeded());
  Scene* arena = scenes.GetSceneByName("Arena");
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->RootCount(), 2u);
  EXPECT_NE(arena->Find("Spawn/Point"), nullptr);
  EXPECT_EQ(scenes.GetActiveScene(), arena) << "the first loaded scene becomes active";
  // The scene is made active before its load is announced, so a SceneLoaded handler already sees
  // it as the active one.
  EXPECT_EQ(log.events, (std::vector<std::string>{"active Arena", "loaded Arena"}));

  engine::AsyncOperationPtr unload = scenes.UnloadSceneAsync(*arena);
  world.Step();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_EQ(scenes.GetSceneByName("Arena"), nullptr);
  EXPECT_EQ(log.events.back(), "unloaded Arena");
}

TEST(Scenes, UnloadingTheActiveSceneMakesAnotherLoadedSceneActive) {
  TestWorld world;
  Scene& a = world.LoadSceneText(kArena, "A");
  Scene& b = world.LoadSceneText(kArena, "B");
  // Loading B beside A does not take the active role away from A; that needs the explicit call
  // below.
  EXPECT_EQ(world.Scenes().GetActiveScene(), &a);
  EXPECT_TRUE(world.Scenes().SetActiveScene(b));
  world.Scenes().UnloadScene(b);
  EXPECT_EQ(world.Scenes().GetActiveScene(), &a);
}

TEST(Scenes, UnloadDestroysTheScenesObjectsButNotThoseKeptAcrossLoads) {
  std::vector<std::string> journal;
  TestWorld world;
  Scene& a = world.LoadSceneText(kArena, "A");
  GameObject* floor = a.Find("Floor");
  floor->AddComponent<testing_support::Probe>(&journal);
  GameObject& keeper = GameObject::Create("Keeper");
  // Moves the object into the special scene checked below, which a Single load does not unload.
  world.Scenes().DontDestroyOnLoad(keeper);
  // A Ref can be asked whether its object still exists, which the plain reference cannot.
  engine::Ref<GameObject> keeperRef(&keeper);

  // Single mode replaces the loaded scenes, so a and floor must not be used after this line.
  world.LoadSceneText(kArena, "B", LoadSceneMode::Single);
  EXPECT_EQ(world.Scenes().GetSceneByName("A"), nullptr);
  EXPECT_EQ(journal.back(), "Floor.OnDestroy");
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(keeper.GetScene()->Name(), engine::SceneManager::kKeepAcrossLoadsName);
  EXPECT_EQ(world.Scenes().GetActiveScene()->Name(), "B");
}

namespace {
// Makes an object into the scene being unloaded from inside the unload notice.
struct LateMaker {
  std::vector<std::string>* journal;
  Scene* going = nullptr;
  void Unloaded(Scene& s) {
    // The event fires for whichever scene is unloaded; the address check limits the late object to
    // the one under test.
    if (&s != going) return;
    GameObject& late = GameObject::Create("Late");
    late.AddComponent<testing_support::Probe>(journal);
    // Goes through the scene's own engine, and moves the object after its component has been added
    // and woken.
    s.GetEngine()->Scenes().MoveGameObjectToScene(late, s);
  }
};
}  // namespace

TEST(Scenes, AnObjectMadeIntoASceneWhileItIsUnloadedIsDestroyedWithItsHooksCalled) {
  std::vector<std::string> journal;
  TestWorld world;
  Scene& a = world.LoadSceneText(kArena, "A");
  LateMaker maker{&journal, &a};
  world.Scenes().SceneUnloaded.Add<&LateMaker::Unloaded>(&maker);
  world.Scenes().UnloadScene(a);
  // maker is declared after world and so is destroyed first; the handler must be gone before world
  // tears down its remaining scenes.
  world.Scenes().SceneUnloaded.Remove<&LateMaker::Unloaded>(&maker);
  // Start is absent because the object never lives to see a frame, yet OnDisable still comes
  // before OnDestroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.OnDisable", "Late.OnDestroy"}));
  EXPECT_EQ(world.Scenes().GetSceneByName("A"), nullptr);
}

TEST(Scenes, AnUnknownSceneFailsTheOperationWithAnError) {
  TestWorld world;
  engine::AsyncOperationPtr op = world.Scenes().LoadSceneAsync("NoSuchScene");
  // No step is needed here: an unknown name fails within the call, while a load that can go ahead
  // waits for the next frame.
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Succeeded());
  EXPECT_EQ(world.Logs().Count(engine::LogLevel::Error, "NoSuchScene"), 1u);
}

TEST(Scenes, AnEmptySceneMadeAtRunTimeTakesObjectsMovedIntoIt) {
  TestWorld world;
  Scene& pool = world.Scenes().CreateScene("Pool");
  GameObject& g = world.Spawn("Copy");
  world.Scenes().MoveGameObjectToScene(g, pool);
  EXPECT_EQ(g.GetScene(), &pool);
  EXPECT_TRUE(g.ActiveInHierarchy());
  EXPECT_EQ(world.Scenes().GetSceneByName("Pool"), &pool);
}

TEST(Scenes, EveryKindOfSceneAndWhatLivesInItKnowsTheEngineThatMadeItWhileANewerEngineRuns) {
  TestWorld first;
  std::string path = first.WriteTempFile("Arena.json", kArena);
  TestWorld second;  // the newest engine: what a run-wide look-up would find
  // Without this precondition the checks below would prove nothing, since the current engine could
  // happen to be the right one.
  ASSERT_EQ(engine::Engine::Current(), &second.GetEngine());

  Scene& loaded = first.Scenes().LoadScene(path, LoadSceneMode::Additive);
  Scene& made = first.Scenes().CreateScene("MadeAtRunTime");
  // The child "Point" moves along with its root, which the look-up by path further down depends
  // on.
  first.Scenes().DontDestroyOnLoad(*loaded.Find("Spawn"));
  Scene* kept = first.Scenes().KeepAcrossLoadsScene();
  ASSERT_NE(kept, nullptr);
  for (const Scene* scene : {&loaded, &made, kept}) EXPECT_EQ(scene->GetEngine(), &first.GetEngine()) << scene->Name();
  EXPECT_EQ(second.Scenes().CreateScene("Other").GetEngine(), &second.GetEngine());

  // A child's component, in the scene kept across loads: reached through its root.
  struct Plain : engine::Component {};
  EXPECT_EQ(kept->Find("Spawn/Point")->AddComponent<Plain>().GetEngine(), &first.GetEngine());
  // Built directly, not through Create, so it belongs to no scene and has no route to an engine.
  GameObject detached("Detached");
  EXPECT_EQ(detached.AddComponent<Plain>().GetEngine(), nullptr) << "no scene, no engine";
}
