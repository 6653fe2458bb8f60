#include "engine/core/Delegate.h"

namespace engine::detail {

std::string MemberName(std::string_view pretty) {
  // GCC and Clang print "... [with auto Method = &Type::Method; ...]" or
  // "... [Method = &Type::Method]"; take the text after the '&'.
  size_t eq = pretty.find("Method = ");
  if (eq == std::string_view::npos) return std::string(pretty);
  std::string_view rest = pretty.substr(eq + 9);
  if (!rest.empty() && rest.front() == '&') rest.remove_prefix(1);
  size_t end = rest.find_first_of(";]");
  rest = rest.substr(0, end);
  // Drop namespaces in front of the class name: "Kelvash::UI::Menu::Open" -> "Menu::Open".
  size_t last = rest.rfind("::");
  if (last != std::string_view::npos) {
    size_t prev = rest.rfind("::", last == 0 ? 0 : last - 1);
    if (prev != std::string_view::npos && prev < last) rest = rest.substr(prev + 2);
  }
  return std::string(rest);
}

}  // namespace engine::detail
