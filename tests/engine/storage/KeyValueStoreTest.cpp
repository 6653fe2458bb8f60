// One table of cases run against both stores: the in-memory store must behave
// exactly like the SQLite one, so tests that use it prove something about the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace engine {
namespace {

using namespace std::string_literals;

// One row per store under test: the name becomes the suffix of the test's name, and make builds a
// new store for each test, using the test's own directory if the store needs a file.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const test::TempDir&)> make;
};

const StoreKind kKinds[] = {
    {"Sqlite",
     [](const test::TempDir& dir) -> std::unique_ptr<KeyValueStore> {
       return SqliteKeyValueStore::Open(dir / "store.sqlite3");
     }},
    {"Memory", [](const test::TempDir&) -> std::unique_ptr<KeyValueStore> {
       return std::make_unique<MemoryKeyValueStore>();
     }},
};

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    // The parameter decides which store the test body sees. A fatal failure in SetUp makes
    // GoogleTest skip the body, so the tests can dereference _store without checking it.
    _store = GetParam().make(_dir);
    ASSERT_NE(_store, nullptr);
  }
  // Declared before _store because members are destroyed in reverse order: the store closes its
  // file first, and then the directory is removed.
  test::TempDir _dir;
  std::unique_ptr<KeyValueStore> _store;
};

// Keys and values that break naive SQL building, C strings or encodings.
const std::pair<std::string, std::string> kAwkwardPairs[] = {
    {"SaveDatas", "{\n  \"SaveDatas\": {}\n}"},
    {"quote'key", "it's a \"value\""},
    {"'; DROP TABLE kv; --", "'); DELETE FROM kv; --"},
    {"percent%_under", "100% _wild_ ?1 ?2 :name @x $y"},
    {"unicode-ключ-鍵-🔑", "значение 値 🎮 é"},
    {"empty-value", ""},
    {"", "value under the empty key"},
    {"nul\0inside"s, "value\0with\0nuls"s},
    {"backslash\\key", "C:\\path\\n\\t"},
};

TEST_P(KeyValueStoreContract, AWrittenValueReadsBackUnchanged) {
  for (const auto& [key, value] : kAwkwardPairs) {
    ASSERT_TRUE(_store->SetString(key, value)) << key;
  }
  // Reading starts after all the pairs are written, so a key that was cut short or confused with
  // another would show up here as a missing or overwritten value.
  for (const auto& [key, value] : kAwkwardPairs) {
    EXPECT_TRUE(_store->HasKey(key)) << key;
    EXPECT_EQ(_store->GetString(key, "default"), value) << key;
  }
}

TEST_P(KeyValueStoreContract, KeysThatDifferOnlyAfterANulAreDistinct) {
  // The s suffix keeps the whole literal, three characters here. As a plain C string it would end
  // at the NUL, and both keys would become "a".
  ASSERT_TRUE(_store->SetString("a\0b"s, "first"));
  ASSERT_TRUE(_store->SetString("a\0c"s, "second"));
  EXPECT_EQ(_store->GetString("a\0b"s), "first");
  EXPECT_EQ(_store->GetString("a\0c"s), "second");
  EXPECT_FALSE(_store->HasKey("a"));
}

TEST_P(KeyValueStoreContract, AMissingKeyReadsAsTheDefault) {
  EXPECT_FALSE(_store->HasKey("absent"));
  EXPECT_EQ(_store->GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(_store->GetString("absent"), "");
}

TEST_P(KeyValueStoreContract, AnEmptyValueIsStoredAndIsNotTheDefault) {
  ASSERT_TRUE(_store->SetString("k", ""));
  EXPECT_TRUE(_store->HasKey("k"));
  // Passing a non-empty default tells a stored empty text apart from a missing key, which would
  // read as "fallback".
  EXPECT_EQ(_store->GetString("k", "fallback"), "");
}

TEST_P(KeyValueStoreContract, OverwritingReplacesTheWholeValue) {
  ASSERT_TRUE(_store->SetString("k", std::string(10000, 'x')));
  ASSERT_TRUE(_store->SetString("k", "short"));
  EXPECT_EQ(_store->GetString("k"), "short");
}

TEST_P(KeyValueStoreContract, DeletingRemovesOnlyThatKeyAndToleratesAbsentKeys) {
  ASSERT_TRUE(_store->SetString("a", "1"));
  ASSERT_TRUE(_store->SetString("b", "2"));
  EXPECT_TRUE(_store->DeleteKey("a"));
  // Deleting a key that was never there counts as success, so callers need no HasKey check first.
  EXPECT_TRUE(_store->DeleteKey("never-written"));
  EXPECT_FALSE(_store->HasKey("a"));
  EXPECT_EQ(_store->GetString("a", "gone"), "gone");
  EXPECT_EQ(_store->GetString("b"), "2");
}

TEST_P(KeyValueStoreContract, ABatchWritesEveryPairAndTheLastValueOfARepeatedKeyWins) {
  // SaveDatas appears twice on purpose: pairs take effect in list order, so "progress 2" must
  // replace "progress".
  const std::vector<KeyValue> batch = {{"SaveDatas", "progress"}, {"LocalSaveDatas", "local"}, {"SaveDatas", "progress 2"}};
  ASSERT_TRUE(_store->SetStrings(batch));
  EXPECT_EQ(_store->GetString("SaveDatas"), "progress 2");
  EXPECT_EQ(_store->GetString("LocalSaveDatas"), "local");
  // An empty batch has nothing to write and must still report success.
  EXPECT_TRUE(_store->SetStrings({}));
  EXPECT_TRUE(_store->Save());
}

TEST_P(KeyValueStoreContract, ALargeSaveTextRoundTrips) {
  std::string big;
  // Appends numbered lines until the text reaches at least 614400 bytes; the differing numbers
  // would reveal lost or reordered pieces.
  for (int i = 0; big.size() < 600 * 1024; ++i) big += "{\"line\": " + std::to_string(i) + "}\n";
  ASSERT_TRUE(_store->SetString("SaveDatas", big));
  EXPECT_EQ(_store->GetString("SaveDatas"), big);
}

INSTANTIATE_TEST_SUITE_P(BothStores, KeyValueStoreContract, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
