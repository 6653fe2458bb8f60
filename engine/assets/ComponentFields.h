#pragma once
// A component's content fields as a table: each row names a JSON key and the member
// it fills, and the kind of read follows the member's type, so a loader lists its
// fields instead of spelling out every read.
//
//   registry.Register<Box>("Box", ComponentFields<Box>()
//       .Field("MainCollider", &Box::MainCollider)   // Collider*: an object path
//       .Field("Parts", &Box::Parts)                 // std::vector<Rigidbody*>: paths
//       .Field("TimeDestroy", &Box::TimeDestroy));   // float: a number
//
// Member kinds: T* and Ref<T> are references (FieldReader::ReadRef), std::vector<T*>
// lists of them (ReadRefs), PrefabPtr and std::vector<PrefabPtr> prefabs by content
// name; anything else is a value that FieldValue parses. Rows read in table order.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Ref.h"

namespace engine {

template <class C>
class ComponentFields {
 public:
  using ReadFn = std::function<void(C&, const FieldReader&)>;

  /// `key` into `member` (a member of C or of one of its bases).
  template <class M, class Owner>
  ComponentFields& Field(std::string key, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>, "the member belongs to another component");
    _rows.push_back([key = std::move(key), member](C& c, const FieldReader& f) { ReadMember(f, key, c.*member); });
    return *this;
  }
  /// `key` into `member` through a reader of the loader's own (a check, a name lookup):
  /// `read(f, key, out)` is called whether or not the key is present.
  template <class M, class Owner, class Read>
  ComponentFields& Field(std::string key, M Owner::*member, Read read) {
    static_assert(std::is_base_of_v<Owner, C>, "the member belongs to another component");
    _rows.push_back([key = std::move(key), member, read](C& c, const FieldReader& f) { read(f, key.c_str(), c.*member); });
    return *this;
  }
  /// A value behind a getter and a setter (read as a member of the getter's type would
  /// be); the setter is called only when the key is present.
  template <class Got, class Set, class Owner>
  ComponentFields& Property(std::string key, Got (Owner::*get)() const, void (Owner::*set)(Set)) {
    static_assert(std::is_base_of_v<Owner, C>, "the property belongs to another component");
    _rows.push_back([key = std::move(key), get, set](C& c, const FieldReader& f) {
      if (!f.Has(key)) return;
      std::remove_cvref_t<Got> value = (c.*get)();
      ReadMember(f, key, value);
      (c.*set)(std::move(value));
    });
    return *this;
  }
  /// The rows of `table` for a part of C that several components share: C itself seen as
  /// its base, or a member struct, read from the same node.
  template <class Part>
  ComponentFields& Include(const ComponentFields<Part>& table) {
    static_assert(std::is_base_of_v<Part, C>, "only a base of the component can be included");
    _rows.push_back([table](C& c, const FieldReader& f) { table(static_cast<Part&>(c), f); });
    return *this;
  }
  template <class Part, class Owner>
  ComponentFields& Include(Part Owner::*member, const ComponentFields<Part>& table) {
    static_assert(std::is_base_of_v<Owner, C>, "the member belongs to another component");
    _rows.push_back([member, table](C& c, const FieldReader& f) { table(c.*member, f); });
    return *this;
  }
  /// An array of objects under `key` into a vector of `Row`, one element an object read
  /// by `rowTable`; the vector is sized to the array when the key is present.
  template <class Row, class Owner>
  ComponentFields& List(std::string key, std::vector<Row> Owner::*member, ComponentFields<Row> rowTable) {
    static_assert(std::is_base_of_v<Owner, C>, "the member belongs to another component");
    _rows.push_back([key = std::move(key), member, rowTable = std::move(rowTable)](C& c, const FieldReader& f) {
      if (!f.Has(key)) return;
      std::vector<Row>& rows = c.*member;
      rows.resize(f.Node().at(key).size());
      size_t i = 0;
      f.ForEach(key, [&](const FieldReader& row) { rowTable(rows[i++], row); });
    });
    return *this;
  }
  /// A read that is no single field (a nested list, a value handed to a method).
  ComponentFields& Custom(ReadFn read) {
    _rows.push_back(std::move(read));
    return *this;
  }

  void operator()(C& c, const FieldReader& f) const {
    for (const ReadFn& row : _rows) row(c, f);
  }

 private:
  template <class T>
  struct IsRef : std::false_type {};
  template <class T>
  struct IsRef<Ref<T>> : std::true_type {};
  template <class T>
  struct IsPointerList : std::false_type {};
  template <class T>
  struct IsPointerList<std::vector<T*>> : std::true_type {};

  template <class M>
  static void ReadMember(const FieldReader& f, std::string_view key, M& out) {
    if constexpr (std::is_same_v<M, PrefabPtr>) {
      f.ReadPrefab(key, out);
    } else if constexpr (std::is_same_v<M, std::vector<PrefabPtr>>) {
      f.ReadPrefabs(key, out);
    } else if constexpr (std::is_pointer_v<M> || IsRef<M>::value) {
      f.ReadRef(key, out);
    } else if constexpr (IsPointerList<M>::value) {
      f.ReadRefs(key, out);
    } else {
      f.Read(key, out);
    }
  }

  std::vector<ReadFn> _rows;
};

}  // namespace engine
