/*
 * Loads one level layout from JSON into a LevelLayout that BuildLevelScene can use without
 * checking its basic fields again. Data runs one way: the text is parsed, each known key
 * overwrites a struct default, and range checks follow the reads they depend on. The legend is
 * completed before the grid characters are checked against it, so that order matters. The first
 * problem ends the load with an exception naming the file and field, and no partial layout is
 * returned.
 */
#include "tools/level_tool/LevelLayout.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace level_tool {

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& what) {
  throw std::runtime_error(file + ": " + field + ": " + what);
}

// The pieces every layout may use without declaring them.
std::map<char, CellKind> DefaultLegend() {
  // Fields follow CellKind's order: tile, let, box, start. '.' has an empty tile, so PlaceCells
  // creates nothing for it, yet it still takes up a column and keeps the characters after it in
  // position.
  return {
      {'.', {}},
      {'G', {"ground", "", false, false}},
      {'S', {"ground", "", false, true}},
      {'W', {"water", "", false, false}},
      {'R', {"ground", "rock", false, false}},
      {'C', {"ground", "crate", false, false}},
      {'B', {"ground", "", true, false}},
      {'P', {"ground", "pillar", false, false}},
      {'K', {"ground", "barrel", false, false}},
      {'T', {"ground", "stall", false, false}},
      {'L', {"ground", "wall", false, false}},
  };
}

// An absent key leaves out untouched, which is how the defaults in LevelLayout and CellKind
// survive. A key present with an unconvertible value, an explicit null for a string included,
// fails instead of falling back to the default.
template <class T>
void ReadOptional(const json& root, const char* key, T& out, const std::string& file, const char* expected) {
  auto it = root.find(key);
  if (it == root.end()) return;
  try {
    out = it->get<T>();
  } catch (const json::exception&) {
    Fail(file, key, std::string("expected ") + expected);
  }
}

}  // namespace

LevelLayout LoadLayout(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  json root;
  try {
    root = json::parse(text.str());
  } catch (const json::parse_error& e) {
    Fail(path, "", std::string("invalid JSON (") + e.what() + ")");
  }
  if (!root.is_object()) Fail(path, "", "expected an object");

  LevelLayout layout;
  layout.file = path;
  layout.legend = DefaultLegend();
  ReadOptional(root, "name", layout.name, path, "a string");
  if (layout.name.empty()) Fail(path, "name", "is required");
  ReadOptional(root, "grid", layout.grid, path, "a string");
  if (layout.grid != "square" && layout.grid != "hex") Fail(path, "grid", "expected \"square\" or \"hex\"");
  ReadOptional(root, "size", layout.size, path, "a number");
  // The bound is exclusive, so a size of exactly 0.2 is refused.
  if (!(layout.size > 0.2f)) Fail(path, "size", "must be above 0.2");
  ReadOptional(root, "cells", layout.lines, path, "an array of text lines");
  if (layout.lines.empty()) Fail(path, "cells", "is required");
  // Hex layouts may indent every other line to show the shift; spaces mean nothing.
  for (std::string& line : layout.lines) std::erase(line, ' ');

  if (auto it = root.find("legend"); it != root.end()) {
    if (!it->is_object()) Fail(path, "legend", "expected an object of characters");
    for (auto& [key, value] : it->items()) {
      std::string field = "legend/" + key;
      if (key.size() != 1 || key == " ") Fail(path, field, "keys are single characters other than space");
      if (!value.is_object()) Fail(path, field, "expected { \"tile\", \"let\", \"box\", \"start\" }");
      // Each entry starts from a blank CellKind, not from the default for that character:
      // redefining 'S' as {"tile": "ground"} drops its start mark.
      CellKind kind;
      ReadOptional(value, "tile", kind.tile, path, "a string");
      ReadOptional(value, "let", kind.let, path, "a string");
      ReadOptional(value, "box", kind.box, path, "true or false");
      ReadOptional(value, "start", kind.start, path, "true or false");
      if (!kind.tile.empty() && kind.tile != "ground" && kind.tile != "water")
        Fail(path, field + "/tile", "expected \"ground\" or \"water\"");
      // With tile omitted it stays empty, so {"let": "rock"} alone is refused. The obstacle's name
      // is not checked here; BuildLevelScene reports a bad one together with its cell.
      if ((!kind.let.empty() || kind.box || kind.start) && kind.tile != "ground")
        Fail(path, field, "obstacles, boxes and starts stand on ground");
      layout.legend[key[0]] = kind;
    }
  }
  // Must run after the legend merge and the removal of spaces, since a space can never be a legend
  // key. PlaceCells relies on this check when it looks characters up with at(). The reported index
  // counts from zero: cells/2 is the third line.
  for (size_t i = 0; i < layout.lines.size(); ++i)
    for (char ch : layout.lines[i])
      if (!layout.legend.count(ch))
        Fail(path, "cells/" + std::to_string(i), std::string("unknown cell character '") + ch + "'");

  if (auto it = root.find("rings"); it != root.end()) {
    if (!it->is_object()) Fail(path, "rings", "expected an object");
    ReadOptional(*it, "minRows", layout.minRows, path, "an integer");
    ReadOptional(*it, "minColumns", layout.minColumns, path, "an integer");
    ReadOptional(*it, "interval", layout.ringInterval, path, "a number of seconds");
    ReadOptional(*it, "warning", layout.ringWarning, path, "a number of seconds");
    // Compared after both reads, so a lone value is measured against the other's default: an
    // interval of 4 without a warning fails against 5.
    if (!(layout.ringInterval > layout.ringWarning)) Fail(path, "rings/interval", "must exceed the warning time");
    if (layout.ringWarning < 0.0f) Fail(path, "rings/warning", "must not be negative");
  }
  ReadOptional(root, "theme", layout.theme, path, "an object of colour names to colours");
  if (auto it = root.find("camera"); it != root.end()) {
    ReadOptional(*it, "height", layout.cameraHeight, path, "a number");
    ReadOptional(*it, "distance", layout.cameraDistance, path, "a number");
    ReadOptional(*it, "fieldOfView", layout.fieldOfView, path, "a number");
    ReadOptional(*it, "followHeight", layout.followHeight, path, "a number");
    ReadOptional(*it, "followDistance", layout.followDistance, path, "a number");
  }
  if (auto it = root.find("features"); it != root.end()) {
    if (!it->is_array()) Fail(path, "features", "expected an array of features");
    // Kept as raw JSON; the entries are first interpreted when BuildLevelScene hands them to
    // FeatureObject.
    layout.features = *it;
  }
  if (auto it = root.find("extras"); it != root.end()) {
    if (!it->is_array()) Fail(path, "extras", "expected an array of scene objects");
    layout.extras = *it;
  }
  return layout;
}

}  // namespace level_tool
