#pragma once
// Member names of the skin enumerations: the save format writes TypeSkin map
// keys by name, and the catalogue content names parts and rarities.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/progression/save/SaveJson.h"
#include "game/progression/skins/TypeRaritySkin.h"
#include "game/progression/skins/TypeSkin.h"

namespace Kelvash::Skins {

inline constexpr std::array<Save::EnumName<TypeSkin>, 7> kTypeSkinNames{{
    {TypeSkin::None, "None"},
    {TypeSkin::Body, "Body"},
    {TypeSkin::Bodypart, "Bodypart"},
    {TypeSkin::Eye, "Eye"},
    {TypeSkin::Head, "Head"},
    {TypeSkin::Face, "Face"},
    {TypeSkin::Tail, "Tail"},
}};

inline constexpr std::array<Save::EnumName<TypeRaritySkin>, 6> kTypeRaritySkinNames{{
    {TypeRaritySkin::None, "None"},
    {TypeRaritySkin::Common, "Common"},
    {TypeRaritySkin::Rare, "Rare"},
    {TypeRaritySkin::Epic, "Epic"},
    {TypeRaritySkin::Legendary, "Legendary"},
    {TypeRaritySkin::Premium, "Premium"},
}};

// Found by argument-dependent lookup from the save format.
inline std::span<const Save::EnumName<TypeSkin>> SaveEnumNames(TypeSkin) { return kTypeSkinNames; }
inline std::span<const Save::EnumName<TypeRaritySkin>> SaveEnumNames(TypeRaritySkin) { return kTypeRaritySkinNames; }

/// "Body", "Eye", ...; the decimal value for a value outside the enumeration.
inline std::string TypeSkinName(TypeSkin type) { return Save::SaveJson::EnumKey(type); }
inline std::string TypeRaritySkinName(TypeRaritySkin rarity) { return Save::SaveJson::EnumKey(rarity); }

/// Exact member name only (content files are written by us).
template <class E>
std::optional<E> ParseSkinEnum(std::string_view name) {
  for (const auto& entry : SaveEnumNames(E{}))
    if (entry.Name == name) return entry.Value;
  return std::nullopt;
}

}  // namespace Kelvash::Skins
