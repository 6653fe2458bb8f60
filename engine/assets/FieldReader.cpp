/*
 * Turns JSON values into typed fields and reports bad ones by file and JSON path. The FieldValue
 * parsers return false and leave their output untouched when a value does not fit, and the
 * reader's templates turn that into a ContentError through Fail. Lookups go through Find, so a
 * missing key leaves the field as it was. Object references are only queued in the LoadContext
 * here and assigned once the tree stands, while prefabs are requested from the database at once.
 */
#include "engine/assets/FieldReader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/JsonNumbers.h"
#include "engine/math/MathUtils.h"

namespace engine {

using nlohmann::json;

bool FieldValue<bool>::Parse(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}
bool FieldValue<int>::Parse(const json& v, int& out) { return JsonNumbers::Read(v, out); }
bool FieldValue<unsigned>::Parse(const json& v, unsigned& out) { return JsonNumbers::Read(v, out); }
bool FieldValue<int64_t>::Parse(const json& v, int64_t& out) { return JsonNumbers::Read(v, out); }
bool FieldValue<float>::Parse(const json& v, float& out) { return JsonNumbers::ReadFloat(v, out); }
bool FieldValue<double>::Parse(const json& v, double& out) { return JsonNumbers::ReadFinite(v, out); }
bool FieldValue<std::string>::Parse(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

// Writes element by element, so a bad element leaves `out` half filled; callers pass a local array
// and copy it only on success. The length must match exactly.
template <int N>
static bool ParseFloats(const json& v, float (&out)[N]) {
  if (!v.is_array() || v.size() != N) return false;
  for (int i = 0; i < N; ++i)
    if (!JsonNumbers::ReadFloat(v[static_cast<size_t>(i)], out[i])) return false;
  return true;
}

bool FieldValue<Vec2>::Parse(const json& v, Vec2& out) {
  float f[2];
  if (!ParseFloats(v, f)) return false;
  out = {f[0], f[1]};
  return true;
}
bool FieldValue<Vec3>::Parse(const json& v, Vec3& out) {
  if (v.is_number()) {  // a single number means the same on every axis (handy for scales)
    float s = 0;
    if (!JsonNumbers::ReadFloat(v, s)) return false;
    out = {s, s, s};
    return true;
  }
  float f[3];
  if (!ParseFloats(v, f)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FieldValue<Vec4>::Parse(const json& v, Vec4& out) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    // "#ff8000" gives three pairs, 1, 128/255 (about 0.502) and 0, and alpha keeps its 1. With
    // nine characters a fourth pair sets alpha.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  // Three numbers make an opaque colour; the read of four below would refuse them.
  if (v.is_array() && v.size() == 3) {
    float f[3];
    if (!ParseFloats(v, f)) return false;
    out = {f[0], f[1], f[2], 1.0f};
    return true;
  }
  float f[4];
  if (!ParseFloats(v, f)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}
bool FieldValue<Quat>::Parse(const json& v, Quat& out) {
  // Parsing as Vec3 means a single number is accepted here too and sets all three angles.
  Vec3 euler;
  if (!FieldValue<Vec3>::Parse(v, euler)) return false;
  out = Rotation::Euler(euler);
  return true;
}

FieldReader::FieldReader(const json& node, std::string jsonPath, LoadContext& context)
    : _node(node), _jsonPath(std::move(jsonPath)), _context(context) {}

const json* FieldReader::Find(std::string_view key) const {
  if (!_node.is_object()) return nullptr;
  auto it = _node.find(key);
  return it == _node.end() ? nullptr : &*it;
}

void FieldReader::Fail(std::string_view key, const std::string& what) const {
  std::string path = _jsonPath;
  // An empty key blames the node itself, so its path is left as it is.
  if (!key.empty()) path += "/" + std::string(key);
  throw ContentError(_context.File(), path, what);
}

// `assign` holds the address of the field it fills, so that storage must not move before
// ResolveAll runs.
void FieldReader::DeferRef(std::string_view key, std::string path, std::function<bool(GameObject&)> assign) const {
  _context.Defer(std::move(path), _jsonPath + "/" + std::string(key), "", std::move(assign));
}

void FieldReader::ReadPrefab(std::string_view key, PrefabPtr& out) const {
  const json* v = Find(key);
  // Null counts as absent and keeps the current prefab, whereas ReadPrefabs rejects null for the
  // list and its elements.
  if (!v || v->is_null()) return;
  if (!v->is_string()) Fail(key, "expected a prefab name");
  try {
    out = _context.Database().LoadPrefabFrom(v->get<std::string>(), _context.File());
  } catch (const ContentError& e) {
    // Reported again at the field that named the prefab, with the inner message kept in brackets.
    Fail(key, std::string("prefab could not be loaded (") + e.what() + ")");
  }
}

void FieldReader::ReadPrefabs(std::string_view key, std::vector<PrefabPtr>& out) const {
  const json* v = Find(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "expected an array of prefab names");
  // A list that is present replaces the old one, even when it is empty.
  out.clear();
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string()) Fail(key, "expected an array of prefab names");
    try {
      out.push_back(_context.Database().LoadPrefabFrom((*v)[i].get<std::string>(), _context.File()));
    } catch (const ContentError& e) {
      Fail(std::string(key) + "/" + std::to_string(i), std::string("prefab could not be loaded (") + e.what() + ")");
    }
  }
}

FieldReader FieldReader::Child(std::string_view key) const {
  // The reader holds only a reference to its node, so this object must outlive it. With the key
  // missing, lookups in the child find nothing and defaults stay.
  static const json empty = json::object();
  const json* v = Find(key);
  if (v && !v->is_object()) Fail(key, "expected an object");
  return FieldReader(v ? *v : empty, _jsonPath + "/" + std::string(key), _context);
}

}  // namespace engine
