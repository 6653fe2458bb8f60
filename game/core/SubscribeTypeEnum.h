#pragma once
// Delivery phase of a bus subscription. Handlers run phase by phase in value
// order (Pre, Normal, Post); the game itself subscribes everything as Normal.
#include <cstdint>

enum class SubscribeTypeEnum : int32_t {
  Pre = -1,
  Normal = 0,
  Post = 1,
};
