#pragma once
// One full-set offer: a skin of every part, sold together. Kept in the shop's
// save record until the next refresh, sold or not.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvash::Shop {

struct FullSetSkin {
  std::string Id;
  /// One identifier per part, in the order Body, Bodypart, Eye, Face, Head, Tail.
  std::vector<std::string> PartSkins;
  bool IsBuy = false;

  bool ExistSkin(std::string_view id) const { return std::find(PartSkins.begin(), PartSkins.end(), id) != PartSkins.end(); }

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("Id", self.Id);
    visit("PartSkins", self.PartSkins);
    visit("IsBuy", self.IsBuy);
  }
};

}  // namespace Kelvash::Shop
