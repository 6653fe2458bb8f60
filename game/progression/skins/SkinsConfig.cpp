/*
 * Turns the parsed catalogue into a SkinsConfig and answers lookups on it by scanning its lists
 * from the front. A Reader checks each member as it is fetched and throws a ContentError with a
 * path such as /StringSkins/3/SkinType, so the first bad member ends the load and no half-filled
 * config is returned. After loading, lookups report a miss through their result: GetSkin gives
 * null, while the lookups that return an entry by value build a neutral one.
 */
#include "game/progression/skins/SkinsConfig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "game/progression/skins/SkinEnumNames.h"

namespace Kelvash::Skins {
namespace {

using nlohmann::json;

// Holds only a reference to the file name, so that string must outlive the reader; FromJson keeps
// both within one call.
class Reader {
 public:
  explicit Reader(const std::string& file) : _file(file) {}

  const json& Array(const json& parent, const char* name, const std::string& path) const {
    auto it = parent.find(name);
    if (it == parent.end() || !it->is_array()) Fail(path + "/" + name, "needs a list");
    return *it;
  }
  std::string Text(const json& object, const char* name, const std::string& path, bool required) const {
    auto it = object.find(name);
    if (it == object.end()) {
      if (required) Fail(path + "/" + name, "is missing");
      return {};
    }
    if (!it->is_string()) Fail(path + "/" + name, "must be a text");
    return it->get<std::string>();
  }
  // A value that is not a text ends in the same failure as an unknown name. Fail never returns,
  // which is why no return follows it.
  template <class E>
  E Enum(const json& value, const std::string& path) const {
    if (value.is_string())
      if (auto parsed = ParseSkinEnum<E>(value.get<std::string>())) return *parsed;
    Fail(path, "is not one of the names " + Names<E>());
  }
  // The fallback covers only a missing member. With Common as fallback, an entry without
  // RaritySkin becomes Common, but one that says "rare" still fails, because names must match
  // exactly.
  template <class E>
  E EnumMember(const json& object, const char* name, const std::string& path, std::optional<E> fallback) const {
    auto it = object.find(name);
    if (it == object.end()) {
      if (!fallback) Fail(path + "/" + name, "is missing");
      return *fallback;
    }
    return Enum<E>(*it, path + "/" + name);
  }
  engine::Vec4 Color(const json& object, const std::string& path) const {
    auto it = object.find("Color");
    const std::string at = path + "/Color";
    if (it == object.end()) Fail(at, "is missing");
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) Fail(at, "must be [r, g, b] or [r, g, b, a] in 0..1");
    // Alpha starts at 1 and is overwritten only by a fourth number, so [0.75, 0.75, 0.75] comes
    // out opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < it->size(); ++i) {
      const json& v = (*it)[i];
      // The is_number test must come first: get<double>() on a text would throw the JSON library's
      // own exception, which carries neither the file nor the path.
      if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) Fail(at, "must be [r, g, b] or [r, g, b, a] in 0..1");
      c[i] = v.get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
  }
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw engine::ContentError(_file, path, what);
  }

 private:
  template <class E>
  static std::string Names() {
    // Built from the same table that ParseSkinEnum searches, so the message lists exactly the
    // accepted names: "None, Common, Rare, ...".
    std::string names;
    for (const auto& entry : SaveEnumNames(E{})) names += (names.empty() ? "" : ", ") + std::string(entry.Name);
    return names;
  }
  const std::string& _file;
};

// Shared by the catalogue and the take-off entries, which differ in whether an identifier is
// required. Without the object test, a bare number in the list would be reported as a missing
// member instead of a wrong entry.
void ReadBase(const Reader& r, const json& item, const std::string& path, BaseSkinData& skin, bool idRequired) {
  if (!item.is_object()) r.Fail(path, "must be an object");
  skin.IdSkin = r.Text(item, "IdSkin", path, idRequired);
  // GetSkin answers null for an empty identifier, so an entry stored with one could never be
  // fetched through it.
  if (idRequired && skin.IdSkin.empty()) r.Fail(path + "/IdSkin", "must not be empty");
  skin.SkinType = r.EnumMember<TypeSkin>(item, "SkinType", path, std::nullopt);
  skin.PreviewImage = r.Text(item, "PreviewImage", path, false);
  skin.RaritySkin = r.EnumMember<TypeRaritySkin>(item, "RaritySkin", path, TypeRaritySkin::Common);
}

}  // namespace

// All four lists must be present, but only StringSkins must have entries. Each item is read into a
// local and moved into the config once every member has passed.
SkinsConfig SkinsConfig::FromJson(const json& root, const std::string& file) {
  const Reader r(file);
  if (!root.is_object()) r.Fail("", "must be an object");
  SkinsConfig config;

  const json& skins = r.Array(root, "StringSkins", "");
  // Every fighter wears a default skin of each required part; without skins there is nothing to wear.
  if (skins.empty()) r.Fail("/StringSkins", "the catalogue needs at least one skin");
  for (size_t i = 0; i < skins.size(); ++i) {
    const std::string path = "/StringSkins/" + std::to_string(i);
    StringSkinData skin;
    ReadBase(r, skins[i], path, skin, true);
    skin.NameObj = r.Text(skins[i], "NameObj", path, true);
    config.StringSkins.push_back(std::move(skin));
  }

  const json& required = r.Array(root, "RequiredSkinTypes", "");
  for (size_t i = 0; i < required.size(); ++i)
    config.RequiredSkinTypes.push_back(r.Enum<TypeSkin>(required[i], "/RequiredSkinTypes/" + std::to_string(i)));

  const json& empty = r.Array(root, "EmptySkins", "");
  for (size_t i = 0; i < empty.size(); ++i) {
    const std::string path = "/EmptySkins/" + std::to_string(i);
    BaseSkinData skin;
    ReadBase(r, empty[i], path, skin, false);
    // IdSkin may be left out here, or given as an empty text; ReadBase lets both through, and only
    // a real identifier is rejected.
    if (!skin.IdSkin.empty()) r.Fail(path + "/IdSkin", "a take-off entry has no identifier");
    config.EmptySkins.push_back(std::move(skin));
  }

  const json& infos = r.Array(root, "TypeRaritySkinInfos", "");
  for (size_t i = 0; i < infos.size(); ++i) {
    const std::string path = "/TypeRaritySkinInfos/" + std::to_string(i);
    if (!infos[i].is_object()) r.Fail(path, "must be an object");
    TypeRaritySkinInfo info;
    info.TypeRaritySkin = r.EnumMember<TypeRaritySkin>(infos[i], "TypeRaritySkin", path, std::nullopt);
    info.Name = r.Text(infos[i], "Name", path, true);
    info.Color = r.Color(infos[i], path);
    config.TypeRaritySkinInfos.push_back(std::move(info));
  }
  return config;
}

SkinsConfig SkinsConfig::FromContent(const engine::AssetDatabase& assets) {
  return FromJson(assets.LoadJson(CONTENT_PATH), CONTENT_PATH);
}

bool SkinsConfig::IsExist(std::string_view idSkin) const {
  for (const auto& skin : StringSkins)
    if (skin.IdSkin == idSkin) return true;
  return false;
}

// The pointer aims into StringSkins, so it stays valid only while this config lives and that
// vector is left unchanged.
const StringSkinData* SkinsConfig::GetSkin(std::string_view idSkin) const {
  if (idSkin.empty()) return nullptr;
  for (const auto& skin : StringSkins)
    if (skin.IdSkin == idSkin) return &skin;
  return nullptr;
}

BaseSkinData SkinsConfig::GetEmptySkin(TypeSkin type) const {
  for (const auto& skin : EmptySkins)
    if (skin.SkinType == type) return skin;
  BaseSkinData neutral;
  neutral.SkinType = type;
  return neutral;
}

// None does not prove that the identifier is unknown: "None" is an accepted SkinType name, so an
// existing entry can carry it too.
TypeSkin SkinsConfig::GetSkinType(std::string_view idSkin) const {
  const StringSkinData* skin = GetSkin(idSkin);
  return skin ? skin->SkinType : TypeSkin::None;
}

TypeRaritySkinInfo SkinsConfig::GetTypeRaritySkinInfo(TypeRaritySkin rarity) const {
  for (const auto& info : TypeRaritySkinInfos)
    if (info.TypeRaritySkin == rarity) return info;
  TypeRaritySkinInfo neutral;
  neutral.TypeRaritySkin = rarity;
  return neutral;
}

}  // namespace Kelvash::Skins
