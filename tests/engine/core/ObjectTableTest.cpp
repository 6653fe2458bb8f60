// The live-object table: ids grow with creation, are never given twice in a run,
// and read as gone once their object is deleted, also after its slot is reused
// and after the table has grown.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"

using engine::Object;

TEST(ObjectTable, IdsGrowWithCreationAndADeletedObjectsIdStaysDeadWhenItsSlotIsReused) {
  const size_t before = Object::LiveCount();
  auto first = std::make_unique<Object>("first");
  const int32_t firstId = first->GetInstanceID();
  EXPECT_GT(firstId, 0);
  EXPECT_EQ(Object::FindById(firstId), first.get());
  first.reset();
  EXPECT_FALSE(Object::IsAlive(firstId));

  // Enough churn to come back to the same slots many times over.
  int32_t last = firstId;
  for (int i = 0; i < 100000; ++i) {
    Object o("churn");
    ASSERT_GT(o.GetInstanceID(), last);
    last = o.GetInstanceID();
    ASSERT_EQ(Object::FindById(last), &o);
    ASSERT_FALSE(Object::IsAlive(firstId));
  }
  EXPECT_FALSE(Object::IsAlive(last));
  EXPECT_FALSE(Object::IsAlive(0));
  EXPECT_FALSE(Object::IsAlive(-7));
  EXPECT_EQ(Object::LiveCount(), before);
}

TEST(ObjectTable, EveryObjectStaysFindableWhileTheTableGrowsAroundLongLivedOnes) {
  const size_t before = Object::LiveCount();
  std::vector<std::unique_ptr<Object>> keep;
  std::vector<int32_t> gone;
  for (int i = 0; i < 60000; ++i) {
    auto o = std::make_unique<Object>("o");
    if (i % 3 == 0) {
      gone.push_back(o->GetInstanceID());
      continue;  // deleted at once: its slot is free again
    }
    keep.push_back(std::move(o));
  }
  EXPECT_EQ(Object::LiveCount(), before + keep.size());
  for (const auto& o : keep) ASSERT_EQ(Object::FindById(o->GetInstanceID()), o.get());
  for (int32_t id : gone) ASSERT_FALSE(Object::IsAlive(id));
  keep.clear();
  EXPECT_EQ(Object::LiveCount(), before);
}
