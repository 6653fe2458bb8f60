/*
 * Splits an http or https address into scheme, host, port and request target. ParseUrl narrows one
 * view step by step: scheme, fragment, authority, then port, so each check sees only its own part.
 * The first check that fails ends parsing with null.
 */
#include "engine/http/Url.h"

#include <cctype>

namespace engine {

namespace {
bool IsClean(std::string_view text) {
  for (unsigned char c : text) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Only the text is folded to lower case, so the prefix must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}
}  // namespace

std::optional<Url> ParseUrl(std::string_view text) {
  Url url;
  if (StartsWithNoCase(text, "https://")) {
    url.https = true;
    text.remove_prefix(8);
  } else if (StartsWithNoCase(text, "http://")) {
    text.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  // The fragment goes before the character check, so a space inside it does not reject the
  // address.
  if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
  if (!IsClean(text)) return std::nullopt;

  // A query may follow the host directly: "host?x=1" gives authority "host" and, further down,
  // target "/?x=1".
  const size_t authorityEnd = text.find_first_of("/?");
  std::string_view authority = text.substr(0, authorityEnd);
  std::string_view target = authorityEnd == std::string_view::npos ? std::string_view() : text.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos || authority.find('[') != std::string_view::npos) {
    return std::nullopt;
  }

  std::string_view host = authority;
  url.port = url.https ? 443 : 80;
  if (auto colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view digits = authority.substr(colon + 1);
    // Five digits cap the sum at 99999, so the int cannot overflow before the range check.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    url.port = port;
  }
  if (host.empty()) return std::nullopt;
  url.host = std::string(host);

  if (target.empty()) {
    url.target = "/";
  } else if (target.front() == '?') {
    url.target = "/" + std::string(target);
  } else {
    url.target = std::string(target);
  }
  return url;
}

}  // namespace engine
