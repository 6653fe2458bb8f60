#include "game/progression/date_time_check/TimeServicesConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/http/Url.h"

namespace Kelvash::DateTimeCheck {

namespace {

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost") return true;
  // 127.0.0.0/8, written as a dotted address.
  if (host.substr(0, 4) != "127.") return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3;
}

std::string RequireText(const nlohmann::json& entry, const char* key, size_t index) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    throw std::runtime_error("time services: entry " + std::to_string(index) + " needs a non-empty text \"" +
                             key + "\"");
  }
  return it->get<std::string>();
}

}  // namespace

bool TimeServicesConfig::IsAllowedUrl(std::string_view url, std::string* why) {
  const auto parsed = engine::ParseUrl(url);
  if (!parsed) {
    if (why) *why = "not a valid http(s) URL";
    return false;
  }
  if (parsed->https || IsLoopbackHost(parsed->host)) return true;
  if (why) *why = "plain http is only allowed to a loopback host; use https";
  return false;
}

TimeServicesConfig TimeServicesConfig::FromJson(const nlohmann::json& json) {
  auto services = json.is_object() ? json.find("Services") : json.end();
  if (!json.is_object() || services == json.end() || !services->is_array() || services->empty()) {
    throw std::runtime_error("time services: \"Services\" must be a non-empty array");
  }
  TimeServicesConfig config;
  for (size_t i = 0; i < services->size(); ++i) {
    const auto& entry = (*services)[i];
    if (!entry.is_object()) throw std::runtime_error("time services: entry " + std::to_string(i) + " is not an object");
    DateTimeConfig service;
    service.URL = RequireText(entry, "URL", i);
    service.FieldDateTime = RequireText(entry, "FieldDateTime", i);
    service.FieldError = RequireText(entry, "FieldError", i);
    if (auto it = entry.find("AssumeUtcWithoutZone"); it != entry.end()) {
      if (!it->is_boolean()) {
        throw std::runtime_error("time services: entry " + std::to_string(i) + " \"AssumeUtcWithoutZone\" must be a bool");
      }
      service.AssumeUtcWithoutZone = it->get<bool>();
    }
    std::string why;
    if (!IsAllowedUrl(service.URL, &why)) {
      throw std::runtime_error("time services: refusing \"" + service.URL + "\": " + why);
    }
    config.Services.push_back(std::move(service));
  }
  return config;
}

TimeServicesConfig TimeServicesConfig::Load(const engine::AssetDatabase& assets, std::string_view path) {
  return FromJson(assets.LoadJson(path));
}

}  // namespace Kelvash::DateTimeCheck
