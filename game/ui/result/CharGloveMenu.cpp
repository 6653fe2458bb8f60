/*
 * Switches glove objects by comparing their names with an id, skipping null entries.
 */
#include "game/ui/result/CharGloveMenu.h"

#include "engine/core/GameObject.h"

void CharGloveMenu::SetGloves(std::string_view id) {
  // Hiding first means an unknown id leaves no glove showing.
  ResetGloves();
  for (engine::GameObject* glove : Gloves)
    if (glove && glove->Name() == id) glove->SetActive(true);
}

void CharGloveMenu::ResetGloves() {
  for (engine::GameObject* glove : Gloves)
    if (glove) glove->SetActive(false);
}
