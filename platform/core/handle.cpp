#include "platform/core/handle.h"

namespace engine {

HandleTable& handles() {
  static HandleTable table;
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
