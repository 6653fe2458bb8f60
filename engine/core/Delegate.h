#pragma once
// A callback that knows who it calls. Two delegates are equal when they call the
// same method on the same target, so subscribing twice can be detected and
// unsubscribing finds the right entry. Each has a text form ("Type::Method").
//
//   auto d = Delegate<void(int)>::Bind<&Health::OnDamaged>(this);
//   auto l = Delegate<void(int)>::FromLambda(this, "Menu::Refresh", [this](int) { ... });
//
// Binding a member function allocates nothing; a lambda is stored on the heap once.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace detail {
/// "Type::Method" from the compiler's text of a member-pointer template argument.
std::string MemberName(std::string_view prettyFunction);

template <auto Method>
const std::string& MemberNameOf() {
  static const std::string name = MemberName(__PRETTY_FUNCTION__);
  return name;
}
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  /// A delegate calling `(target->*Method)(args...)`.
  template <auto Method, class T>
  static Delegate Bind(T* target) {
    Delegate d;
    d._target = target;
    d._invoke = &InvokeMember<Method, T>;
    d._name = &NameOfMember<Method>;
    return d;
  }

  /// A delegate over any callable. `target` and `key` give it its identity: two
  /// lambda delegates are equal when both match. A null key makes it equal only
  /// to its own copies.
  template <class F>
  static Delegate FromLambda(const void* target, std::string_view key, F&& fn) {
    Delegate d;
    d._target = const_cast<void*>(target);
    auto holder = std::make_shared<Holder<std::decay_t<F>>>(std::forward<F>(fn), std::string(key));
    d._callable = holder;
    d._invoke = &InvokeCallable<std::decay_t<F>>;
    d._name = &NameOfCallable;
    return d;
  }

  R operator()(Args... args) const { return _invoke(*this, std::forward<Args>(args)...); }
  explicit operator bool() const { return _invoke != nullptr; }

  const void* Target() const { return _target; }
  std::string ToString() const { return _name ? _name(*this) : std::string("(empty)"); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a._target != b._target) return false;
    if (!a._callable || !b._callable) return !a._callable && !b._callable && a._invoke == b._invoke;
    // Keyed lambdas are equal by key (each lambda has its own type, so the
    // invokers differ even for the same code); unkeyed ones only to their copies.
    const std::string& ka = a._callable->key;
    if (ka.empty()) return a._callable == b._callable;
    return ka == b._callable->key;
  }

 private:
  struct HolderBase {
    explicit HolderBase(std::string k) : key(std::move(k)) {}
    virtual ~HolderBase() = default;
    std::string key;
  };
  template <class F>
  struct Holder : HolderBase {
    Holder(F f, std::string k) : HolderBase(std::move(k)), fn(std::move(f)) {}
    F fn;
  };

  using InvokeFn = R (*)(const Delegate&, Args...);
  using NameFn = std::string (*)(const Delegate&);

  template <auto Method, class T>
  static R InvokeMember(const Delegate& d, Args... args) {
    return (static_cast<T*>(d._target)->*Method)(std::forward<Args>(args)...);
  }
  template <auto Method>
  static std::string NameOfMember(const Delegate&) {
    return detail::MemberNameOf<Method>();
  }
  template <class F>
  static R InvokeCallable(const Delegate& d, Args... args) {
    return static_cast<Holder<F>*>(d._callable.get())->fn(std::forward<Args>(args)...);
  }
  static std::string NameOfCallable(const Delegate& d) {
    return d._callable->key.empty() ? std::string("(lambda)") : d._callable->key;
  }

  void* _target = nullptr;
  InvokeFn _invoke = nullptr;
  NameFn _name = nullptr;
  std::shared_ptr<HolderBase> _callable;
};

}  // namespace engine
