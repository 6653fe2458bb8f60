#pragma once
// Plays a button's click sound by name. Bound by the sound module when it runs; a
// button that finds none stays silent.
#include <string_view>

namespace Kelvash::Core {

class IClickSoundPlayer {
 public:
  virtual ~IClickSoundPlayer() = default;
  virtual void PlayClickSound(std::string_view name) = 0;
};

}  // namespace Kelvash::Core
