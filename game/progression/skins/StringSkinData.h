#pragma once
// The kind of entry the catalogue holds: a skin shown by switching on the
// fighter model's object named NameObj among that part's objects.
#include <string>

#include "game/progression/skins/BaseSkinData.h"

namespace Kelvash::Skins {

class StringSkinData : public BaseSkinData {
 public:
  std::string NameObj;
};

}  // namespace Kelvash::Skins
