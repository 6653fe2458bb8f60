#pragma once
// Neighbouring unbreakable obstacles (rocks, pillars, walls, stalls) leave slits
// between their boxes that are narrower than any passage the navigation keeps: no
// bot walks into one, but a fighter knocked into it sticks, wedged between two boxes,
// pushing along a path it cannot follow. Each such slit gets a solid filler, a child
// of one of the two obstacles, so that it goes when that obstacle goes with its ring.
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/level_tool/GridBuild.h"

namespace level_tool {

/// Slits narrower than this (units) are filled: the navigation keeps 0.4 clear of every
/// obstacle, so a slit under 0.8 is closed to the bots anyway; a fighter is 0.7 wide.
inline constexpr float kFilledSlit = 0.85f;

/// Adds the fillers to `arena`'s children named by `obstacles` (their boxes as the grid
/// build loaded them). Neighbours share a row or a column of the grid.
void FillSlits(nlohmann::json& arena, const std::vector<ObstacleBox>& obstacles);

}  // namespace level_tool
