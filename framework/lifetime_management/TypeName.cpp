/*
 * Turns the compiler's type names into readable ones, with or without their namespaces.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "framework/lifetime_management/LifetimeType.h"

namespace Torvane::LifetimeManagement {

std::string TypeName(const std::type_info& info) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(info.name());
}

std::string SimpleTypeName(const std::type_info& info) {
  std::string full = TypeName(info);
  // The last "::" outside template arguments starts the simple name.
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // In A::B<C::D> the inner colons sit at depth 1, so start stays 3 and B<C::D> is returned.
    if (depth == 0 && c == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace Torvane::LifetimeManagement
