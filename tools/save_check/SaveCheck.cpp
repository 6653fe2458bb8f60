// save_check DATABASE — loads the two stored groups of a player's database the way
// the game does and writes them again into memory; exits 0 when the written texts
// equal the stored ones byte for byte (save → load → save is stable), 1 when they
// differ (both versions printed), 2 when the database cannot be read.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "app/GameSaveDatas.h"
#include "game/progression/save/SaveManager.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_check DATABASE\n");
    return 2;
  }
  using Kelvash::Save::SaveManager;
  const auto rows = engine::SqliteKeyValueStore::Salvage(argv[1]);
  engine::MemoryKeyValueStore store;
  for (const auto& [key, value] : rows) store.SetString(key, value);
  const std::string stored[2] = {store.GetString(SaveManager::SAVE_DATAS_KEY),
                                 store.GetString(SaveManager::LOCAL_SAVE_DATAS_KEY)};
  if (stored[0].empty() && stored[1].empty()) {
    std::fprintf(stderr, "save_check: no saved groups in %s\n", argv[1]);
    return 2;
  }
  SaveManager save(store, Kelvash::Save::GameSaveDatas());
  save.Initialize();
  save.Save();
  save.Tick();
  const std::string written[2] = {store.GetString(SaveManager::SAVE_DATAS_KEY),
                                  store.GetString(SaveManager::LOCAL_SAVE_DATAS_KEY)};
  int code = 0;
  for (int g = 0; g < 2; ++g) {
    if (stored[g] == written[g]) continue;
    std::printf("--- stored\n%s\n+++ written\n%s\n", stored[g].c_str(), written[g].c_str());
    code = 1;
  }
  return code;
}
