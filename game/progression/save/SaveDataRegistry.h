#pragma once
// Which records the save store holds, per group, in registration order. The
// game's own table is GameSaveDatas() (GameSaveDatas.h); tests may build smaller ones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/progression/save/ISaveData.h"

namespace Kelvash::Save {

struct SaveDataRegistry {
  struct Entry {
    std::string Key;
    std::function<std::shared_ptr<ISaveData>()> Create;
  };

  std::vector<Entry> Progress;  // stored under "SaveDatas"
  std::vector<Entry> Local;     // stored under "LocalSaveDatas"

  template <class T>
  SaveDataRegistry& AddProgress() {
    Progress.push_back({std::string(T::TypeName), [] { return std::make_shared<T>(); }});
    return *this;
  }
  template <class T>
  SaveDataRegistry& AddLocal() {
    Local.push_back({std::string(T::TypeName), [] { return std::make_shared<T>(); }});
    return *this;
  }
};

}  // namespace Kelvash::Save
