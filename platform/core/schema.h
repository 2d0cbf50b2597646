#pragma once
// One schema per component type: its name as the game spells it, its fields, operations
// and engine callbacks. Scene files, cloning, calls by name, bindings and traces all work
// from it; nothing else in the engine knows about concrete component types.
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/name.h"
#include "platform/core/routine.h"

namespace engine {

class Component;
class SceneObject;

// The one argument a call by name may carry, as interface events do.
using Arg = std::variant<std::monostate, double, std::string, HandleId>;

// An operation of a component bound to an interface event (a button's press, say).
struct Binding {
  Ref<Component> target;
  Name operation;
  Arg arg;
};

// `Name` is an interned text (an operation's name, say), written and printed as a text.
enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Name,
  Vec2,
  Vec3,
  Color,
  Quat,
  Enum,
  ObjectRef,
  ComponentRef,
  AssetRef,
  Binding,
  List,
  Record
};

struct EnumInfo {
  std::vector<std::pair<std::string, int>> values;
  const std::string* nameOf(int v) const;
  const int* valueOf(std::string_view name) const;
};

// Game enumerations give their names by specialising this.
template <class E>
const EnumInfo& enumInfo();

struct RecordInfo;

// The values a number field may take, both ends included. Every number of a vector, colour or
// list field is held to its field's range; a field given none takes any finite value.
struct NumberRange {
  double least = -std::numeric_limits<double>::infinity();
  double most = std::numeric_limits<double>::infinity();
  bool contains(double v) const { return v >= least && v <= most; }
  // "at least 0", "from 0 to 1", "at most 5", for messages and `isledrop types`.
  std::string text() const;
};

struct FieldType {
  FieldKind kind = FieldKind::Int;
  // Reference kinds: what the target must be, for checks and messages.
  std::string (*targetName)() = nullptr;
  bool (*accepts)(const Handled&) = nullptr;
  HandleId (*refGet)(const void*) = nullptr;
  void (*refSet)(void*, HandleId) = nullptr;
  // Enumerations.
  const EnumInfo* enumeration = nullptr;
  int (*enumGet)(const void*) = nullptr;
  void (*enumSet)(void*, int) = nullptr;
  // Lists.
  std::shared_ptr<const FieldType> element;
  size_t (*listSize)(const void*) = nullptr;
  void (*listResize)(void*, size_t) = nullptr;
  void* (*listAt)(void*, size_t) = nullptr;
  // Records: their registered fields.
  const RecordInfo* record = nullptr;
  // Number kinds (and lists of them): the values scene files may give.
  NumberRange range;
  // Every kind.
  void (*copy)(void* dst, const void* src) = nullptr;
};

// Holds a number field, or every number in a list field, to `range`.
void restrict(FieldType& type, NumberRange range);

struct FieldInfo {
  std::string name;
  FieldType type;
  std::function<void*(Component&)> locate;
  std::string doc;  // the field's one-line comment, for `isledrop types`
  void* address(Component& c) const { return locate(c); }
  const void* address(const Component& c) const { return locate(const_cast<Component&>(c)); }
};

// A plain value type made of fields (a registry entry, say), registered once like a
// component and usable as a field or list element of any component.
struct RecordField {
  std::string name;
  FieldType type;
  std::function<void*(void*)> locate;  // the field inside one record value
  std::string doc;                     // the field's one-line comment, for `isledrop types`
};

struct RecordInfo {
  std::string name;
  std::vector<RecordField> fields;
  const RecordField* field(std::string_view fieldName) const;
};

// What an asset kind's rules see of the file its asset was read from. Paths are relative to
// the asset, as the file nests them: "states[0]/events[1]/time".
class AssetCheck {
 public:
  // Whether the file writes a value at `path`.
  virtual bool gives(std::string_view path) const = 0;
  // An error blamed on the value at `path` (on the asset when empty); checking goes on.
  virtual void report(std::string_view path, const std::string& message) = 0;

 protected:
  ~AssetCheck() = default;
};

// A kind of scene asset: its fields are read like a record's, from the asset's entry in the
// scene file's `assets` section, under the kind's section key.
struct AssetKindInfo : RecordInfo {
  std::string section;  // the key its assets are listed under: "audioClips"
  std::string doc;      // what the kind is, in one line, for `isledrop types`
  std::function<std::unique_ptr<Asset>()> create;
  void* (*address)(Asset&) = nullptr;  // the asset as its own kind, where its fields are located
  // Rules across fields and assets; run once every asset of the file is read and linked.
  std::function<void(Asset&, AssetCheck&)> check;
};

enum class ArgKind { None, Number, Text, Reference };

struct OpInfo {
  Name name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
};

enum Callback : uint32_t {
  kAwake = 1u << 0,
  kStart = 1u << 1,
  kUpdate = 1u << 2,
  kFixedUpdate = 1u << 3,
  kLateUpdate = 1u << 4,
  kOnEnable = 1u << 5,
  kOnDisable = 1u << 6,
  kOnDestroy = 1u << 7,
  kTriggerEnter = 1u << 8,
  kTriggerExit = 1u << 9,
  kCollisionEnter = 1u << 10,
  kControllerHit = 1u << 11,
  kGui = 1u << 12,
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  uint32_t callbacks = 0;
  bool (*isInstance)(const Component&) = nullptr;

  const FieldInfo* field(std::string_view fieldName) const;
  const OpInfo* op(Name opName) const {
    auto it = ops_.find(opName.id());
    return it == ops_.end() ? nullptr : &it->second;
  }
  const std::vector<Name>& opNames() const { return opOrder_; }
  void addOp(OpInfo op);
  bool has(Callback cb) const { return (callbacks & cb) != 0; }
  bool isA(const TypeInfo& other) const;

 private:
  std::unordered_map<uint32_t, OpInfo> ops_;  // looked up by interned id, never iterated
  std::vector<Name> opOrder_;
};

// ---- field traits: how a C++ member type maps onto a field kind ----

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

class TypeRegistry;
// The registry every scene uses; filled explicitly at start-up by the register functions.
TypeRegistry& types();
const RecordInfo* findRecord(const TypeRegistry& registry, std::type_index type);

// Any other class type must be a record registered in `registry` before it is used.
template <class M>
FieldType fieldTypeOf(const TypeRegistry& registry = types());

namespace detail {

template <class M>
void copyValue(void* dst, const void* src) {
  *static_cast<M*>(dst) = *static_cast<const M*>(src);
}

template <class T>
std::string targetNameOf();

}  // namespace detail

template <class M>
FieldType fieldTypeOf(const TypeRegistry& registry) {
  FieldType t;
  t.copy = &detail::copyValue<M>;
  if constexpr (std::is_same_v<M, bool>) {
    t.kind = FieldKind::Bool;
  } else if constexpr (std::is_same_v<M, int>) {
    t.kind = FieldKind::Int;
  } else if constexpr (std::is_same_v<M, float>) {
    t.kind = FieldKind::Float;
  } else if constexpr (std::is_same_v<M, std::string>) {
    t.kind = FieldKind::String;
  } else if constexpr (std::is_same_v<M, Name>) {
    t.kind = FieldKind::Name;
  } else if constexpr (std::is_same_v<M, Vec2>) {
    t.kind = FieldKind::Vec2;
  } else if constexpr (std::is_same_v<M, Vec3>) {
    t.kind = FieldKind::Vec3;
  } else if constexpr (std::is_same_v<M, Color>) {
    t.kind = FieldKind::Color;
  } else if constexpr (std::is_same_v<M, Quat>) {
    t.kind = FieldKind::Quat;
  } else if constexpr (std::is_same_v<M, Binding>) {
    t.kind = FieldKind::Binding;
  } else if constexpr (std::is_enum_v<M>) {
    t.kind = FieldKind::Enum;
    t.enumeration = &enumInfo<M>();
    t.enumGet = [](const void* p) { return static_cast<int>(*static_cast<const M*>(p)); };
    t.enumSet = [](void* p, int v) { *static_cast<M*>(p) = static_cast<M>(v); };
  } else if constexpr (IsRef<M>::value) {
    using Target = typename IsRef<M>::Target;
    if constexpr (std::is_same_v<Target, SceneObject>)
      t.kind = FieldKind::ObjectRef;
    else if constexpr (std::is_base_of_v<Asset, Target>)
      t.kind = FieldKind::AssetRef;
    else
      t.kind = FieldKind::ComponentRef;
    t.targetName = &detail::targetNameOf<Target>;
    t.accepts = [](const Handled& h) { return dynamic_cast<const Target*>(&h) != nullptr; };
    t.refGet = [](const void* p) { return static_cast<const M*>(p)->id(); };
    t.refSet = [](void* p, HandleId id) { *static_cast<M*>(p) = M::fromId(id); };
  } else if constexpr (IsVector<M>::value) {
    using E = typename IsVector<M>::Element;
    t.kind = FieldKind::List;
    t.element = std::make_shared<const FieldType>(fieldTypeOf<E>(registry));
    t.listSize = [](const void* p) { return static_cast<const M*>(p)->size(); };
    t.listResize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
    t.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
  } else if constexpr (std::is_class_v<M>) {
    t.kind = FieldKind::Record;
    t.record = findRecord(registry, typeid(M));
    if (!t.record) throw std::logic_error(std::string("record type not registered: ") + typeid(M).name());
  } else {
    static_assert(sizeof(M) == 0, "this member type cannot be a field");
  }
  return t;
}

// ---- operation thunks ----

namespace detail {

template <class A>
A argAs(const Arg& arg);

template <class A>
constexpr ArgKind argKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_arithmetic_v<D>)
    return ArgKind::Number;
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgKind::Text;
  else
    return ArgKind::Reference;
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  // Fields and operations of the base are inherited; references may name the base type.
  template <class B>
  TypeBuilder& base();

  // `doc` is the field's one-line comment as its header gives it: what it is, its unit, its
  // default when not obvious.
  template <class M>
  TypeBuilder& field(std::string name, M T::*member, std::string doc = {}) {
    info_.fields.push_back({std::move(name), fieldTypeOf<M>(registry_),
                            [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); },
                            std::move(doc)});
    return *this;
  }
  // The range of the field just added: `.field("radius", &SphereCollider::radius).atLeast(0)`.
  TypeBuilder& atLeast(double least) { return between(least, std::numeric_limits<double>::infinity()); }
  TypeBuilder& between(double least, double most) {
    restrict(info_.fields.back().type, {least, most});
    return *this;
  }

  // One element of a member array as a field of its own name, for a component whose like
  // fields form a table (a shop's row of ownership labels, say).
  template <class M, size_t N>
  TypeBuilder& field(std::string name, std::array<M, N> T::*member, size_t index, std::string doc = {}) {
    if (index >= N) throw std::logic_error("field " + name + ": index past the end of its array");
    info_.fields.push_back({std::move(name), fieldTypeOf<M>(registry_),
                            [member, index](Component& c) -> void* { return &(static_cast<T&>(c).*member)[index]; },
                            std::move(doc)});
    return *this;
  }

  // Every element of a member array as a field, named in element order, all with one doc.
  template <class M, size_t N>
  TypeBuilder& fields(const std::array<const char*, N>& names, std::array<M, N> T::*member, const std::string& doc) {
    for (size_t i = 0; i < N; ++i) field(names[i], member, i, doc);
    return *this;
  }

  template <class R, class C, class... A>
  TypeBuilder& op(std::string_view name, R (C::*fn)(A...));
  // An operation without argument that is one row of a table of like operations (one per
  // item of a shop): each name calls the same function with its own row.
  TypeBuilder& op(std::string_view name, std::function<void(T&)> fn) {
    info_.addOp({Name(name), ArgKind::None, [fn = std::move(fn)](Component& c, const Arg&) { fn(static_cast<T&>(c)); }});
    return *this;
  }

 private:
  TypeRegistry& registry_;
  TypeInfo& info_;
};

template <class R>
class RecordBuilder {
 public:
  RecordBuilder(TypeRegistry& registry, RecordInfo& info) : registry_(registry), info_(info) {}

  template <class M>
  RecordBuilder& field(std::string name, M R::*member, std::string doc = {}) {
    info_.fields.push_back({std::move(name), fieldTypeOf<M>(registry_),
                            [member](void* r) -> void* { return &(static_cast<R*>(r)->*member); },
                            std::move(doc)});
    return *this;
  }
  // The range of the field just added, as TypeBuilder's.
  RecordBuilder& atLeast(double least) { return between(least, std::numeric_limits<double>::infinity()); }
  RecordBuilder& between(double least, double most) {
    restrict(info_.fields.back().type, {least, most});
    return *this;
  }

 private:
  TypeRegistry& registry_;
  RecordInfo& info_;
};

class TypeRegistry {
 public:
  template <class T>
  TypeBuilder<T> add(std::string name);
  // Records go before the components whose fields hold them.
  template <class R>
  RecordBuilder<R> record(std::string name);
  const RecordInfo* recordOf(std::type_index type) const;
  // An asset kind, listed in scene files under `section`. `check` holds the rules its fields
  // cannot state alone (a state's `next` names a state of the same controller, say).
  template <class A>
  RecordBuilder<A> asset(std::string name, std::string section, std::string doc,
                         std::function<void(A&, AssetCheck&)> check = {});
  // Registration order, for listings.
  const std::vector<std::unique_ptr<AssetKindInfo>>& assetKinds() const { return assetKinds_; }
  const AssetKindInfo* assetKindOf(std::type_index type) const;
  const AssetKindInfo* assetKindOf(const Asset& asset) const { return assetKindOf(typeid(asset)); }
  const AssetKindInfo* findAssetSection(std::string_view section) const;

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* of(std::type_index type) const;
  template <class T>
  const TypeInfo& of() const;
  // Registration order, for listings.
  const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }
  const std::vector<std::unique_ptr<RecordInfo>>& records() const { return records_; }

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::vector<std::unique_ptr<RecordInfo>> records_;
  std::unordered_map<std::type_index, RecordInfo*> recordsByType_;
  std::vector<std::unique_ptr<AssetKindInfo>> assetKinds_;
  std::unordered_map<std::type_index, AssetKindInfo*> assetKindsByType_;
};

}  // namespace engine

