// GetComponent remembers its answers per object: they must follow every change
// of the component list and of a component's destroyed mark, for interfaces and
// final classes alike, and stay right when more types are asked than it keeps.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using testing_support::TestWorld;

namespace {

// Not a Component itself, so a lookup by this type has to find whichever component also implements
// it. Marker can be derived from and FinalMarker cannot, which gives the lookup both kinds of
// class to answer for.
class IMarker {
 public:
  virtual ~IMarker() = default;
};
class Marker : public engine::Component, public IMarker {};
class FinalMarker final : public engine::Component, public IMarker {};

// Asks its own object, while it is being destroyed, which marker it has.
class AskOnDestroy final : public engine::Component, public IMarker {
 public:
  // seen points at the caller's variable and is written during destruction, so that variable must
  // live until then.
  explicit AskOnDestroy(IMarker** seen) : _seen(seen) {}
  void OnDestroy() override { *_seen = GetGameObject().GetComponent<IMarker>(); }

 private:
  IMarker** _seen;
};

template <int N>
class Kind final : public engine::Component {};

TEST(ComponentLookup, AnswersFollowAddingAndDestroyingComponents) {
  TestWorld world;
  GameObject& g = world.Spawn("A");
  // Asked while the object has neither, so that "none" is an answer it could remember before the
  // components arrive.
  EXPECT_EQ(g.GetComponent<IMarker>(), nullptr);
  EXPECT_EQ(g.GetComponent<FinalMarker>(), nullptr);

  Marker& first = g.AddComponent<Marker>();
  FinalMarker& last = g.AddComponent<FinalMarker>();
  // Both components implement IMarker, and the one added first wins.
  EXPECT_EQ(g.GetComponent<IMarker>(), &first) << "a remembered 'none' must not outlive an added component";
  EXPECT_EQ(g.GetComponent<Marker>(), &first);
  EXPECT_EQ(g.GetComponent<FinalMarker>(), &last);

  engine::Destroy(&first);
  // Destroy only marks the component. It leaves the list when the frame ends, and the interface
  // lookup then moves on to the remaining marker.
  world.Step();
  EXPECT_EQ(g.GetComponent<IMarker>(), static_cast<IMarker*>(&last));
  EXPECT_EQ(g.GetComponent<Marker>(), nullptr);

  engine::Destroy(&last);
  world.Step();
  EXPECT_EQ(g.GetComponent<IMarker>(), nullptr);
  EXPECT_EQ(g.GetComponent<FinalMarker>(), nullptr);
}

TEST(ComponentLookup, AComponentBeingDestroyedIsNoLongerFoundByItsOwnObject) {
  TestWorld world;
  GameObject& g = world.Spawn("A");
  IMarker* seen = nullptr;
  auto& asking = g.AddComponent<AskOnDestroy>(&seen);
  Marker& next = g.AddComponent<Marker>();
  // Besides checking the start, this lookup gives the object an answer to remember: the very
  // component about to go. OnDestroy then has to get the next marker, not that one and not null.
  ASSERT_EQ(g.GetComponent<IMarker>(), static_cast<IMarker*>(&asking));
  engine::Destroy(&asking);
  world.Step();
  EXPECT_EQ(seen, static_cast<IMarker*>(&next));
}

TEST(ComponentLookup, MoreTypesThanItKeepsAreAllAnsweredRightAndOthersObjectsAreNotConfused) {
  TestWorld world;
  GameObject& a = world.Spawn("A");
  GameObject& b = world.Spawn("B");
  auto& a0 = a.AddComponent<Kind<0>>();
  auto& a2 = a.AddComponent<Kind<2>>();
  auto& a4 = a.AddComponent<Kind<4>>();
  auto& b1 = b.AddComponent<Kind<1>>();
  // a holds kinds 0, 2 and 4 and is asked for six, so hits and misses alternate. b holds only kind
  // 1, the opposite of a for kinds 0 and 1, so an answer taken from the wrong object would show.
  // Later rounds ask again after other types may have pushed an answer out.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(a.GetComponent<Kind<0>>(), &a0);
    EXPECT_EQ(a.GetComponent<Kind<1>>(), nullptr);
    EXPECT_EQ(a.GetComponent<Kind<2>>(), &a2);
    EXPECT_EQ(a.GetComponent<Kind<3>>(), nullptr);
    EXPECT_EQ(a.GetComponent<Kind<4>>(), &a4);
    EXPECT_EQ(a.GetComponent<Kind<5>>(), nullptr);
    EXPECT_EQ(b.GetComponent<Kind<0>>(), nullptr);
    EXPECT_EQ(b.GetComponent<Kind<1>>(), &b1);
  }
}

}  // namespace
