#include "platform/core/handle.h"

namespace engine {

// A local static, so the table is made before the first object that takes a slot and outlives
// every one made after it.
HandleTable& detail::makeTable() {
  static HandleTable table;
  madeTable = &table;
  return table;
}

HandleId HandleTable::acquire(Handled* target) {
  uint32_t index = freeHead_;
  if (index != 0) {
    freeHead_ = slots_[index].nextFree;
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].target = target;
  return {index, slots_[index].generation};
}

void HandleTable::release(HandleId id) {
  Slot& s = slots_[id.index];
  s.target = nullptr;
  ++s.generation;
  s.nextFree = freeHead_;
  freeHead_ = id.index;
}

}  // namespace engine
