/*
 * Ties the component names used in content to their classes and, for those with settings, to a
 * reader that copies content fields onto the component. Optional fields are read so that a missing
 * one leaves the component's own default in place. Sprites go through a shared helper that accepts
 * built-in shapes as well as picture files.
 */
#include "game/character/ability/DamageHealthComponents.h"

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/ability/BuffAbility.h"
#include "game/character/ability/DamageNumbers.h"
#include "game/character/ability/DamageNumbersAbility.h"
#include "game/character/ability/GetCollisionHitAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/HealthBar.h"
#include "game/character/ability/HealthBarAbility.h"

namespace Kelvash::Character {

namespace {

// A sprite as the Image loader spells it: "rounded", "circle" or a picture in the content folder.
engine::SpritePtr ReadSprite(const engine::FieldReader& f) {
  // Gives null when the item names no sprite. The two built-in names are tested before the content
  // folder, so a picture called "circle" could not be reached. The corner radius matters only for
  // "rounded" and is 16 unless given.
  std::string name;
  if (!f.Read("sprite", name)) return nullptr;
  float radius = 16.0f;
  f.Read("cornerRadius", radius);
  if (name == "rounded") return engine::Sprite::Rounded(radius);
  if (name == "circle") return engine::Sprite::Circle();
  if (f.Context().Database().ContentExists(name))
    return engine::Sprite::FromFile(f.Context().Database().ContentPath(name));
  f.Fail("sprite", "expected \"rounded\", \"circle\" or a picture in the content folder");
}

}  // namespace

void RegisterDamageHealthComponents(engine::ComponentRegistry& registry) {
  registry.Register<GetCollisionHitAbility>("GetCollisionHitAbility");
  registry.Register<Ability::BuffAbility>("BuffAbility");
  registry.Register<Ability::HealthAbility>("HealthAbility", [](Ability::HealthAbility& h, const engine::FieldReader& f) {
    float startHealth = h.StartHealth();
    if (f.Read("startHealth", startHealth)) {
      // Zero is accepted; only values below it are reported.
      if (startHealth < 0.0f) f.Fail("startHealth", "must not be negative");
      h.SetStartHealth(startHealth);
    }
  });
  registry.Register<HealthBarAbility>("HealthBarAbility", [](HealthBarAbility& a, const engine::FieldReader& f) {
    // Starts empty and is handed over only if filled, so content without this field does not
    // overwrite a template with null.
    engine::PrefabPtr bar;
    f.ReadPrefab("hpBarTemplate", bar);
    if (bar) a.SetHpBarTemplate(bar);
    f.ReadRef("hpBarPoint", a._hpBarPoint);
  });
  registry.Register<HealthBar>("HealthBar", [](HealthBar& b, const engine::FieldReader& f) {
    f.ReadRef("progressBar", b._progressBar);
    f.Read("offset", b._offset);
    f.ForEach("teamSprites", [&b](const engine::FieldReader& item) {
      TeamHealthSprite look;
      // An entry without a sprite is still appended, so positions in the list match the order in
      // content.
      look.Sprite = ReadSprite(item);
      item.Read("color", look.Color);
      b._teamSprites.push_back(look);
    });
  });
  registry.Register<DamageNumbersAbility>("DamageNumbersAbility", [](DamageNumbersAbility& a, const engine::FieldReader& f) {
    engine::PrefabPtr number;
    f.ReadPrefab("damageNumbersTemplate", number);
    if (number) a.SetDamageNumbersTemplate(number);
  });
  registry.Register<DamageNumbers>("DamageNumbers", [](DamageNumbers& d, const engine::FieldReader& f) {
    f.ReadRef("text", d._text);
    f.Read("critColor", d._critColor);
  });
}

}  // namespace Kelvash::Character
