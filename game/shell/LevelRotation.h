#pragma once
// The ten level scenes in rotation order: the menus' shuffle bag and level numbers
// pick from it, and headless batches walk it by seed.

namespace Kelvash::Game {

inline constexpr const char* kLevelRotation[] = {"location1", "location2", "location3", "location4",
                                                 "location5", "location6", "location7", "location8",
                                                 "locationMarket", "locationRotatingCrescent"};

}  // namespace Kelvash::Game
