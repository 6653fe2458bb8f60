#pragma once
// One language of a term table as the game lists it.
#include <string>

namespace Kelvash::Localization {

struct LanguageData {
  std::string Name;          // "English"
  std::string Code;          // "en", region codes allowed ("pt-BR")
  bool Enabled = true;       // disabled languages are kept but not offered
  bool RightToLeft = false;  // texts are stored in logical order and fixed for display
};

}  // namespace Kelvash::Localization
