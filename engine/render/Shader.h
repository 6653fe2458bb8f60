#pragma once
// Shader property names and global shader values. Property names become small
// integer ids once, so per-frame code compares ints, not strings.
#include <string_view>

namespace engine {

class Shader {
 public:
  /// The id of a property name ("_Color"); the same name always gives the same id.
  static int PropertyToID(std::string_view name);

  /// A float every shader can read (for example a clock for animated surfaces).
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  static float GetGlobalFloat(std::string_view name);
  static float GetGlobalFloat(int id);
};

/// Ids of the properties the built-in surface reads.
namespace ShaderProperty {
/// "_Color": the surface colour (also accepted as "_BaseColor").
int Color();
}  // namespace ShaderProperty

}  // namespace engine
