/*
 * Writes the reward count into its text, if set, and shows or hides the panel.
 */
#include "game/ui/result/RewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void RewardPanel::UpdateCount(const std::string& count) {
  if (CountText) CountText->SetText(count);
}

void RewardPanel::SetActive(bool isActive) { GetGameObject().SetActive(isActive); }
