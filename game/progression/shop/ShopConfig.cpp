/*
 * Turns the shop's JSON into a ShopConfig, or throws at the first member that does not fit.
 * FromContent loads the document and hands it to FromJson, which pulls each value through a Reader
 * that knows the file name and builds the path of the faulty member. The finished settings then go
 * through Problem, the same test the shop repeats on the settings it is given.
 */
#include "game/progression/shop/ShopConfig.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "engine/storage/SafeJson.h"
#include "game/progression/skins/SkinEnumNames.h"

namespace Kelvash::Shop {
namespace {

using nlohmann::json;

class Reader {
 public:
  // Keeps a reference only, so the file name must outlive the reader.
  explicit Reader(const std::string& file) : _file(file) {}

  const json& Member(const json& object, const char* name, const std::string& path) const {
    if (!object.is_object()) Fail(path, "must be an object");
    auto it = object.find(name);
    if (it == object.end()) Fail(path + "/" + name, "is missing");
    return *it;
  }
  const json& Array(const json& object, const char* name, const std::string& path) const {
    const json& value = Member(object, name, path);
    if (!value.is_array()) Fail(path + "/" + name, "needs a list");
    return value;
  }
  int32_t Int(const json& object, const char* name, const std::string& path) const {
    // Called for its checks alone: an absent member is reported as missing, not as a value of the
    // wrong type.
    Member(object, name, path);
    int32_t value = 0;
    if (!engine::SafeJson::TryGetInt32(object, name, value)) Fail(path + "/" + name, "must be a 32-bit integer");
    return value;
  }
  float Float(const json& object, const char* name, const std::string& path) const {
    Member(object, name, path);
    double value = 0;
    if (!engine::SafeJson::TryGetDouble(object, name, value)) Fail(path + "/" + name, "must be a number");
    return static_cast<float>(value);
  }
  template <class E>
  E Enum(const json& object, const char* name, const std::string& path) const {
    const json& value = Member(object, name, path);
    if (value.is_string())
      if (std::optional<E> parsed = Skins::ParseSkinEnum<E>(value.get<std::string>())) return *parsed;
    Fail(path + "/" + name, "is not a known name");
  }
  // Marked noreturn because Enum ends with this call and has no value to return after it.
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw engine::ContentError(_file, path, what);
  }

 private:
  const std::string& _file;
};

}  // namespace

ShopConfig ShopConfig::FromJson(const json& root, const std::string& file) {
  const Reader r(file);
  ShopConfig config;
  // The root's own path is empty, so a missing member here is reported as "/PricesSkin".
  const json& prices = r.Member(root, "PricesSkin", "");
  const json& parts = r.Array(prices, "SoftPrizes", "/PricesSkin");
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string path = "/PricesSkin/SoftPrizes/" + std::to_string(i);
    PriceSkinType part;
    part.TypeSkin = r.Enum<Skins::TypeSkin>(parts[i], "TypeSkin", path);
    const json& rarities = r.Array(parts[i], "Prices", path);
    for (size_t j = 0; j < rarities.size(); ++j) {
      // With i = 1 and j = 0 this gives "/PricesSkin/SoftPrizes/1/Prices/0"; the reader appends
      // the member name, such as "/Price".
      const std::string at = path + "/Prices/" + std::to_string(j);
      RarityTypePrice price;
      price.TypeRaritySkin = r.Enum<Skins::TypeRaritySkin>(rarities[j], "TypeRaritySkin", at);
      price.Price = r.Int(rarities[j], "Price", at);
      part.Prices.push_back(price);
    }
    // File order is kept, and it matters: GetSoftPrize takes the first match when a part is listed
    // twice.
    config.PricesSkin.SoftPrizes.push_back(std::move(part));
  }
  config.CostPartSkin = r.Int(root, "CostPartSkin", "");
  config.CostFullSkin = r.Int(root, "CostFullSkin", "");
  config.CostPartSkinWardrobe = r.Int(root, "CostPartSkinWardrobe", "");
  config.CountFullSkin = r.Int(root, "CountFullSkin", "");
  config.CountPartSkin = r.Int(root, "CountPartSkin", "");
  config.CountDiscountPartSkin = r.Int(root, "CountDiscountPartSkin", "");
  config.DiscountPartSkin = r.Float(root, "DiscountPartSkin", "");
  config.CooldownUpdateSkin = r.Float(root, "CooldownUpdateSkin", "");
  // Needs the complete config, so it comes last. The cooldown is the one number tested for its
  // range; costs, counts and the discount are taken as written.
  if (std::string problem = config.Problem(); !problem.empty()) r.Fail("/CooldownUpdateSkin", problem);
  return config;
}

ShopConfig ShopConfig::FromContent(const engine::AssetDatabase& assets) {
  return FromJson(assets.LoadJson(CONTENT_PATH), CONTENT_PATH);
}

// The text has no subject because both users put the member's name before it. Infinity passes the
// first test, so it needs the second.
std::string ShopConfig::Problem() const {
  // Written so that NaN is refused too.
  if (!(CooldownUpdateSkin > 0) || !std::isfinite(CooldownUpdateSkin)) {
    return "must be a positive number of seconds (the refresh would never catch up)";
  }
  return {};
}

}  // namespace Kelvash::Shop
