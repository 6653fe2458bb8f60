/*
 * Builds an order-keeping JSON value from text through the JSON library's SAX callbacks.
 * ParseOrderedJson first checks the byte and nesting limits, then feeds the text to
 * OrderedBuilder, which puts each value straight into its final place in the tree. A stack holds
 * one frame per open object or array, and a callback that returns false stops the parse. The first
 * failure recorded becomes the caller's error line.
 */
#include "game/progression/save/OrderedJsonParser.h"

#include <unordered_map>
#include <vector>

#include "engine/storage/SafeJson.h"

namespace Kelvash::Save {

namespace {

using Json = nlohmann::ordered_json;

class OrderedBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit OrderedBuilder(const StoredTextLimits& limits) : _limits(limits) {}

  bool null() override { return Put(Json(nullptr)); }
  bool boolean(bool v) override { return Put(Json(v)); }
  bool number_integer(number_integer_t v) override { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)); }
  bool string(string_t& v) override { return Put(Json(std::move(v))); }
  bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }

  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& k) override {
    Frame& frame = _stack.back();
    auto& members = frame.value->get_ref<Json::object_t&>();
    // The index maps a name to its position, so a repeated name finds its old slot: in
    // {"a":1,"b":2,"a":3} the last member goes back to position 0, and the result is a=3, b=2.
    auto [it, added] = frame.index.try_emplace(k, members.size());
    // The index made its own copy of k above, so the text can be moved out here.
    if (added) members.emplace_back(std::move(k), nullptr);
    frame.slot = &(members.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    std::string_view text = e.what();
    // Cuts the library's bracketed id, so "[json.exception.parse_error.101] parse error at ..."
    // starts at "parse error at ...".
    if (const size_t close = text.find("] "); text.starts_with("[json.exception.") && close != text.npos)
      text.remove_prefix(close + 2);
    return Fail(std::string(text));
  }

  Json& Root() { return _root; }
  const std::string& Error() const { return _error; }

 private:
  // One open container. value points into the tree itself and stays valid because only the
  // innermost open container grows: no parent's storage moves while a child's frame is on the
  // stack.
  struct Frame {
    Json* value;
    Json* slot = nullptr;  // the member the next value fills (objects)
    std::unordered_map<std::string, size_t> index;
  };

  bool Fail(std::string what) {
    if (_error.empty()) _error = std::move(what);
    return false;
  }

  // Where the next value goes: the root, the current member, or a new array item.
  Json* Slot() {
    if (_stack.empty()) return &_root;
    Frame& frame = _stack.back();
    if (frame.value->is_array()) {
      frame.value->get_ref<Json::array_t&>().emplace_back();
      return &frame.value->get_ref<Json::array_t&>().back();
    }
    return frame.slot;
  }

  bool Count() {
    // Containers count as well as scalars, names do not: [1,2] is three values. With the default
    // limit the 200,000th value passes and the next one stops the parse.
    if (++_values > _limits.MaxValues)
      return Fail("more than " + std::to_string(_limits.MaxValues) + " values in one text");
    return true;
  }

  bool Put(Json value) {
    if (!Count()) return false;
    *Slot() = std::move(value);
    return true;
  }

  bool Open(Json empty) {
    if (!Count()) return false;
    Json* slot = Slot();
    *slot = std::move(empty);
    _stack.push_back(Frame{slot, nullptr, {}});
    return true;
  }

  bool Close() {
    _stack.pop_back();
    return true;
  }

  // Held by reference, so the limits must outlive the builder.
  const StoredTextLimits& _limits;
  Json _root;
  std::vector<Frame> _stack;
  size_t _values = 0;
  std::string _error;
};

}  // namespace

std::optional<Json> ParseOrderedJson(std::string_view text, const StoredTextLimits& limits, std::string* error) {
  auto refuse = [error](std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > limits.MaxBytes)
    return refuse("the text is " + std::to_string(text.size()) + " bytes (limit " + std::to_string(limits.MaxBytes) +
                  ")");
  // The scan bounds the builder's stack and any later recursion over the value.
  const int depth = engine::SafeJson::NestingDepth(text);
  if (depth > limits.MaxDepth)
    return refuse("JSON nested " + std::to_string(depth) + " levels deep (limit " + std::to_string(limits.MaxDepth) +
                  ")");
  OrderedBuilder builder(limits);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    return refuse(e.what());
  }
  if (!ok) return refuse(builder.Error().empty() ? "JSON parse failed" : builder.Error());
  return std::move(builder.Root());
}

}  // namespace Kelvash::Save
