#pragma once
// The envelope written under each store key: record key -> that record's own
// JSON text, in registration order.
#include <string>

#include "game/progression/save/InsertionMap.h"

namespace Kelvash::Save {

class HelpSaveDatas {
 public:
  InsertionMap<std::string, std::string> SaveDatas;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("SaveDatas", self.SaveDatas);
  }
};

}  // namespace Kelvash::Save
