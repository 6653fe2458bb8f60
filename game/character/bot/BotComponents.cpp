/*
 * Reads a bot's settings from content, turning attack layer names into the bit mask its attack
 * probe filters by.
 */
#include "game/character/bot/BotComponents.h"

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Layers.h"
#include "game/character/bot/BotMoveAbility.h"

namespace Kelvash::Character::Bot {

void RegisterBotComponents(engine::ComponentRegistry& registry) {
  registry.Register<BotMoveAbility>("BotMoveAbility", [](BotMoveAbility& c, const engine::FieldReader& f) {
    std::vector<std::string> layers;
    if (f.Read("attackLayer", layers)) {
      uint32_t mask = 0;
      for (const std::string& name : layers) {
        const int layer = engine::Layers::NameToLayer(name);
        // A negative number cannot serve as a shift count, so unknown names are refused before the
        // shift.
        if (layer < 0) f.Fail("attackLayer", "unknown layer '" + name + "'");
        // Layers 3 and 5 give 8 | 32 = 40; a repeated name changes nothing.
        mask |= 1u << layer;
      }
      c.SetAttackLayer(mask);
    }
    float seconds = c.ChangeTargetTime();
    if (f.Read("changeTargetTime", seconds)) {
      if (seconds < 0.0f) f.Fail("changeTargetTime", "must not be negative");
      c.SetChangeTargetTime(seconds);
    }
  });
}

}  // namespace Kelvash::Character::Bot
