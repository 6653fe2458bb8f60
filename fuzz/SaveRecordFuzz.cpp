// Each save record's own text: Load never throws, and a loaded record writes a
// text that loads into the same record.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/GameSaveDatas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size < 1) return 0;
  const Kelvash::Save::SaveDataRegistry registry = Kelvash::Save::GameSaveDatas();
  std::vector<Kelvash::Save::SaveDataRegistry::Entry> all = registry.Progress;
  all.insert(all.end(), registry.Local.begin(), registry.Local.end());
  const auto& entry = all[data[0] % all.size()];
  const std::string_view text = fuzz::Text(data + 1, size - 1);

  std::shared_ptr<Kelvash::Save::ISaveData> fresh = entry.Create();
  std::shared_ptr<Kelvash::Save::ISaveData> loaded = fresh->Load(text);
  const std::string once = loaded->Save();
  const std::string twice = entry.Create()->Load(once)->Save();
  if (once != twice) std::abort();
  return 0;
}
