/*
 * Turns C++ classes into registry entries at start-up and supplies the thunks that later call
 * their operations. Registering creates the entry, indexes it by type and hands back a builder
 * that fills it through a reference. An operation called by name arrives with a variant argument,
 * which is converted to the parameter's type before the member function runs. A base must be
 * registered before a type that names it, because its fields and operations are copied at that
 * moment.
 */
#pragma once
// Template definitions of schema.h that need the component classes.
#include <stdexcept>
#include <typeinfo>

#include "platform/core/component.h"  // IWYU pragma: keep

namespace engine {
namespace detail {

// Runs when the name is asked for, through the pointer kept in FieldType, so a target registered
// after the field that refers to it is still found. An unregistered target gets a fallback text
// instead of an error.
template <class T>
std::string targetNameOf() {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return "object";
  } else if constexpr (std::is_base_of_v<Asset, T>) {
    const AssetKindInfo* kind = types().assetKindOf(typeid(T));
    return kind ? kind->name : std::string("asset");
  } else {
    const TypeInfo* info = types().of(typeid(T));
    return info ? info->name : std::string(typeid(T).name());
  }
}

// Never fails on a mismatch: a missing argument or one of another kind becomes zero, an empty text
// or a null reference. Numbers travel as double, so 2.7 passed to an int operation arrives as 2.
template <class A>
A argAs(const Arg& arg) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_arithmetic_v<D>) {
    const double* v = std::get_if<double>(&arg);
    return v ? static_cast<D>(*v) : D{};
  } else if constexpr (std::is_same_v<D, std::string>) {
    const std::string* v = std::get_if<std::string>(&arg);
    return v ? *v : std::string();
  } else if constexpr (IsRef<D>::value) {
    using Target = typename IsRef<D>::Target;
    const HandleId* id = std::get_if<HandleId>(&arg);
    // The handle is resolved at the time of the call, and the cast then turns a target of the
    // wrong class into null.
    Handled* h = id ? handles().resolve(*id) : nullptr;
    return D(h ? dynamic_cast<Target*>(h) : nullptr);
  } else {
    static_assert(std::is_pointer_v<D>, "operation arguments are numbers, texts or references");
    using Target = std::remove_pointer_t<D>;
    const HandleId* id = std::get_if<HandleId>(&arg);
    Handled* h = id ? handles().resolve(*id) : nullptr;
    return h ? dynamic_cast<Target*>(h) : nullptr;
  }
}

// Builds the mask of callbacks T implements, without needing an instance. The type of &T::update
// names the class that declares it, so it equals that of &Component::update unless T or a class
// between them declares its own. An override inherited from an intermediate base therefore counts
// too.
template <class T>
uint32_t callbacksOf() {
  uint32_t m = 0;
  auto overrides = [](auto member, auto baseMember) {
    return !std::is_same_v<decltype(member), decltype(baseMember)>;
  };
  if (overrides(&T::awake, &Component::awake)) m |= kAwake;
  if (overrides(&T::start, &Component::start)) m |= kStart;
  if (overrides(&T::update, &Component::update)) m |= kUpdate;
  if (overrides(&T::fixedUpdate, &Component::fixedUpdate)) m |= kFixedUpdate;
  if (overrides(&T::lateUpdate, &Component::lateUpdate)) m |= kLateUpdate;
  if (overrides(&T::onEnable, &Component::onEnable)) m |= kOnEnable;
  if (overrides(&T::onDisable, &Component::onDisable)) m |= kOnDisable;
  if (overrides(&T::onDestroy, &Component::onDestroy)) m |= kOnDestroy;
  if (overrides(&T::onTriggerEnter, &Component::onTriggerEnter)) m |= kTriggerEnter;
  if (overrides(&T::onTriggerExit, &Component::onTriggerExit)) m |= kTriggerExit;
  if (overrides(&T::onCollisionEnter, &Component::onCollisionEnter)) m |= kCollisionEnter;
  if (overrides(&T::onControllerHit, &Component::onControllerHit)) m |= kControllerHit;
  if (overrides(&T::onGui, &Component::onGui)) m |= kGui;
  return m;
}

}  // namespace detail

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::base() {
  static_assert(std::is_base_of_v<B, T>);
  const TypeInfo& b = registry_.template of<B>();
  info_.base = &b;
  // Base fields go in front of those already added. The copied locators still work, since a T is
  // also a B.
  info_.fields.insert(info_.fields.begin(), b.fields.begin(), b.fields.end());
  // Adding an operation replaces one of the same name, so base() has to come before the op() calls
  // that are meant to override inherited ones.
  for (Name n : b.opNames()) info_.addOp(*b.op(n));
  return *this;
}

template <class T>
template <class R, class C, class... A>
TypeBuilder<T>& TypeBuilder<T>::op(std::string_view name, R (C::*fn)(A...)) {
  // C may be a base of T, because a pointer to an inherited member function has the declaring
  // class in its type.
  static_assert(std::is_base_of_v<C, T>);
  static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
  OpInfo info;
  info.name = Name(name);
  if constexpr (sizeof...(A) == 1) info.arg = detail::argKindOf<A...>();
  info.call = [fn](Component& c, const Arg& arg) {
    // Unchecked: the caller must pass a component that really is a T.
    T& self = static_cast<T&>(c);
    if constexpr (std::is_same_v<R, Routine>) {
      // Calling a coroutine only yields its Routine; the component has to start it, and so becomes
      // its owner.
      if constexpr (sizeof...(A) == 0) self.startRoutine((self.*fn)());
      else self.startRoutine((self.*fn)(detail::argAs<std::remove_cvref_t<A>...>(arg)));
    } else {
      if constexpr (sizeof...(A) == 0) (self.*fn)();
      else (self.*fn)(detail::argAs<std::remove_cvref_t<A>...>(arg));  // by value: no dangling reference
    }
    (void)arg;
  };
  info_.addOp(std::move(info));
  return *this;
}

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  // Both the name and the C++ type must be new. This is tested before anything is stored, so a
  // refused type leaves the registry as it was.
  if (find(name) || of(typeid(T))) throw std::logic_error("component type registered twice: " + name);
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  // Abstract types leave `create` empty; they serve as bases and reference targets.
  if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::unique_ptr<Component>(new T()); };
  info->callbacks = detail::callbacksOf<T>();
  info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  // Taken before the move below empties `info`. The object stays at its heap address when the
  // vector grows, so the reference and the index pointer remain valid.
  TypeInfo& ref = *info;
  byType_[typeid(T)] = info.get();
  types_.push_back(std::move(info));
  return TypeBuilder<T>(*this, ref);
}

template <class R>
RecordBuilder<R> TypeRegistry::record(std::string name) {
  static_assert(std::is_copy_assignable_v<R> && std::is_default_constructible_v<R>, "a record is a plain value");
  if (recordOf(typeid(R))) throw std::logic_error("record type registered twice: " + name);
  auto info = std::make_unique<RecordInfo>();
  info->name = std::move(name);
  RecordInfo& ref = *info;
  recordsByType_[typeid(R)] = info.get();
  records_.push_back(std::move(info));
  return RecordBuilder<R>(*this, ref);
}

template <class A>
RecordBuilder<A> TypeRegistry::asset(std::string name, std::string section, std::string doc,
                                     std::function<void(A&, AssetCheck&)> check) {
  static_assert(std::is_base_of_v<Asset, A> && std::is_default_constructible_v<A>);
  // The section must be unique as well, as findAssetSection returns the first match.
  if (assetKindOf(typeid(A)) || findAssetSection(section))
    throw std::logic_error("asset kind registered twice: " + name);
  auto info = std::make_unique<AssetKindInfo>();
  info->name = std::move(name);
  info->section = std::move(section);
  info->doc = std::move(doc);
  info->create = [] { return std::unique_ptr<Asset>(new A()); };
  // The cast comes before the conversion to void*, because the field locators cast that pointer
  // straight back to A*, and the Asset part may lie at a different address.
  info->address = [](Asset& a) -> void* { return &static_cast<A&>(a); };
  // An absent rule stays empty rather than being wrapped, since calling an empty std::function
  // throws.
  if (check) info->check = [check = std::move(check)](Asset& a, AssetCheck& c) { check(static_cast<A&>(a), c); };
  AssetKindInfo& ref = *info;
  assetKindsByType_[typeid(A)] = info.get();
  assetKinds_.push_back(std::move(info));
  return RecordBuilder<A>(*this, ref);
}

// The throwing form of the lookup, for callers that cannot go on without the type.
template <class T>
const TypeInfo& TypeRegistry::of() const {
  const TypeInfo* info = of(typeid(T));
  if (!info) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
  return *info;
}

}  // namespace engine
