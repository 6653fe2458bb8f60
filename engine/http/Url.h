#pragma once
// The small URL form the HTTP client accepts: scheme://host[:port][/path][?query].
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Url {
  bool https = false;
  std::string host;          // a name or a dotted IPv4 address (IPv6 literals are not accepted)
  int port = 0;              // 443 / 80 when not given
  std::string target = "/";  // path and query, as sent in the request line
};

/// Null for other schemes, user info, empty host, bad port, or spaces/control characters.
/// The fragment (#...) is dropped, as browsers do.
std::optional<Url> ParseUrl(std::string_view text);

}  // namespace engine
