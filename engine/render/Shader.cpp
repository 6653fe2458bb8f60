/*
 * Interns property names as integer ids and stores global floats under those ids. The overloads
 * taking a name go through PropertyToID first, so both forms reach the same value. Both tables are
 * created on first use and nothing is removed from them.
 */
#include "engine/render/Shader.h"

#include <map>
#include <string>
#include <unordered_map>

namespace engine {

namespace {
// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, int, std::less<>>& Names() {
  static std::map<std::string, int, std::less<>> names;
  return names;
}
std::unordered_map<int, float>& Globals() {
  static std::unordered_map<int, float> globals;
  return globals;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
  // Both spellings of the surface colour drive the same value.
  if (name == "_BaseColor") name = "_Color";
  auto& names = Names();
  if (auto it = names.find(name); it != names.end()) return it->second;
  // Ids run 1, 2, 3 in order of first request; they stay unique because names are never erased.
  int id = static_cast<int>(names.size()) + 1;
  names.emplace(std::string(name), id);
  return id;
}

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
void Shader::SetGlobalFloat(int id, float value) { Globals()[id] = value; }
float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
// A value never set reads as 0, and find avoids inserting an entry for it.
float Shader::GetGlobalFloat(int id) {
  auto& globals = Globals();
  auto it = globals.find(id);
  return it == globals.end() ? 0.0f : it->second;
}

int ShaderProperty::Color() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

}  // namespace engine
