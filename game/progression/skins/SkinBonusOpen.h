#pragma once
// Progress towards a bonus skin. Persisted and loaded with the skins record;
// nothing in the game reads or changes it yet.
#include <string>

namespace Kelvash::Skins {

struct SkinBonusOpen {
  std::string SkinId;
  float Progress = 0.0f;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("SkinId", self.SkinId);
    visit("Progress", self.Progress);
  }
};

}  // namespace Kelvash::Skins
