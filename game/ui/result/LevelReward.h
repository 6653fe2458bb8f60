#pragma once
// What the result window shows of a finished match, and where it reads it from:
// the level's totals (eliminations, place, best weapon and the reward for each).
// The level scene binds an ILevelRewardSource over its totals service.
#include <cstdint>
#include <string>

namespace Kelvash::UI::Game {

struct LevelReward {
  std::string IdWeapon;
  int32_t Place = 0;  // zero-based: 0 is first
  int32_t CountKills = 0;
  int32_t RewardWeapon = 0;
  int32_t RewardKills = 0;
  int32_t RewardPlace = 0;

  int32_t FinalReward() const { return RewardWeapon + RewardKills + RewardPlace; }
};

class ILevelRewardSource {
 public:
  virtual ~ILevelRewardSource() = default;
  virtual LevelReward GetReward() const = 0;
};

}  // namespace Kelvash::UI::Game
