#pragma once
// Registration of the bot's components under their content names.
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Character::Bot {

/// "BotMoveAbility": attackLayer (layer names), changeTargetTime (seconds).
void RegisterBotComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::Character::Bot
