/*
 * Reads the list of time services from JSON and refuses the whole list at the first bad entry. An
 * entry must pass its text checks, then its optional flag, then the URL rule before it is
 * appended, so the result keeps the file's order. Failures are thrown as content errors that carry
 * the file and the path of the offending member.
 */
#include "game/progression/date_time_check/TimeServicesConfig.h"

#include "engine/assets/ContentError.h"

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

std::string EntryPath(size_t index) { return "/Services/" + std::to_string(index); }

// A missing key, a value of another type and an empty text are reported alike, for example at
// "/Services/2/URL" for the third entry.
std::string RequireText(const nlohmann::json& entry, const char* key, size_t index, const std::string& file) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
    throw engine::ContentError(file, EntryPath(index) + "/" + key, "needs a non-empty text");
  return it->get<std::string>();
}

}  // namespace

// The scheme is tested first, so an https URL passes with whatever host it names. `why` is written
// only on refusal.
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

TimeServicesConfig TimeServicesConfig::FromJson(const nlohmann::json& json, const std::string& file) {
  auto services = json.is_object() ? json.find("Services") : json.end();
  if (!json.is_object() || services == json.end() || !services->is_array() || services->empty())
    throw engine::ContentError(file, "/Services", "must be a non-empty array of time services");
  TimeServicesConfig config;
  for (size_t i = 0; i < services->size(); ++i) {
    const auto& entry = (*services)[i];
    if (!entry.is_object()) throw engine::ContentError(file, EntryPath(i), "must be an object");
    DateTimeConfig service;
    service.URL = RequireText(entry, "URL", i, file);
    service.FieldDateTime = RequireText(entry, "FieldDateTime", i, file);
    service.FieldError = RequireText(entry, "FieldError", i, file);
    // Without this key the service keeps the default from DateTimeConfig; a present value must be
    // a real boolean, so null or 1 is refused.
    if (auto it = entry.find("AssumeUtcWithoutZone"); it != entry.end()) {
      if (!it->is_boolean()) throw engine::ContentError(file, EntryPath(i) + "/AssumeUtcWithoutZone", "must be true or false");
      service.AssumeUtcWithoutZone = it->get<bool>();
    }
    std::string why;
    if (!IsAllowedUrl(service.URL, &why)) {
      throw engine::ContentError(file, EntryPath(i) + "/URL", "refusing \"" + service.URL + "\": " + why);
    }
    config.Services.push_back(std::move(service));
  }
  return config;
}

// The path doubles as the file name shown in content errors.
TimeServicesConfig TimeServicesConfig::Load(const engine::AssetDatabase& assets, std::string_view path) {
  return FromJson(assets.LoadJson(path), std::string(path));
}

}  // namespace Kelvash::DateTimeCheck
