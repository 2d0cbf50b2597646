#pragma once
// Generation-checked handles. Every scene object, component and asset owns a slot in one
// table; destroying it bumps the slot's generation, so every Ref to it reads as empty.
#include <cstdint>
#include <vector>

namespace engine {

struct HandleId {
  uint32_t index = 0;  // 0 means empty
  uint32_t generation = 0;
  friend bool operator==(HandleId, HandleId) = default;
};

class Handled;

class HandleTable {
 public:
  HandleId acquire(Handled* target);
  void release(HandleId id);
  Handled* resolve(HandleId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }

 private:
  struct Slot {
    Handled* target = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
  };
  std::vector<Slot> slots_{Slot{}};
  uint32_t freeHead_ = 0;
};

namespace detail {
inline HandleTable* madeTable = nullptr;  // the table, once the first handles() has made it
HandleTable& makeTable();
}  // namespace detail

// The process has one table: the engine runs on one thread. Every Ref::get asks for it, so
// asking is inline, a pointer test; only the first call goes out to make it.
inline HandleTable& handles() { return detail::madeTable ? *detail::madeTable : detail::makeTable(); }

class Handled {
 public:
  Handled() : id_(handles().acquire(this)) {}
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;
  virtual ~Handled() { handles().release(id_); }
  HandleId handleId() const { return id_; }

 private:
  HandleId id_;
};

// A reference to an object, component or asset that never owns it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : id_(target ? static_cast<const Handled*>(target)->handleId() : HandleId{}) {}  // NOLINT
  static Ref fromId(HandleId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

  T* get() const { return static_cast<T*>(handles().resolve(id_)); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  HandleId id() const { return id_; }
  void reset() { id_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  HandleId id_;
};

}  // namespace engine
