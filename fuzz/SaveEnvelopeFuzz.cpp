// The stored "SaveDatas" / "LocalSaveDatas" texts: a start over any text never
// crashes, and what it then writes reads back and writes again byte for byte.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "app/GameSaveDatas.h"
#include "game/progression/save/SaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  // The first half-or-so goes to the progress group, the rest to the local one.
  const size_t split = text.find('\x1e');
  engine::MemoryKeyValueStore store;
  store.SetString(Kelvash::Save::SaveManager::SAVE_DATAS_KEY, text.substr(0, split));
  if (split != std::string_view::npos)
    store.SetString(Kelvash::Save::SaveManager::LOCAL_SAVE_DATAS_KEY, text.substr(split + 1));

  std::string written[2];
  for (int run = 0; run < 2; ++run) {
    Kelvash::Save::SaveManager save(store, Kelvash::Save::GameSaveDatas());
    save.Initialize();
    save.Save();
    save.Tick();
    written[run] = store.GetString(Kelvash::Save::SaveManager::SAVE_DATAS_KEY) + '\n' +
                   store.GetString(Kelvash::Save::SaveManager::LOCAL_SAVE_DATAS_KEY);
  }
  if (written[0] != written[1]) std::abort();  // save → load → save must be stable
  return 0;
}
