#pragma once
// Counts what enters the trigger volume on its object, so a scene or a trace can show that
// triggers fire (the physics playground's zone).
#include <string>

#include "platform/core/component.h"

namespace engine {

class TriggerCounter : public Component {
 public:
  std::string tag;  // count only objects with this tag; empty: everything
  int entries = 0;  // entries so far
  int inside = 0;   // those inside now

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  bool counts(const Collider& other) const;
};

void registerTriggerCounterTypes(TypeRegistry& registry);

}  // namespace engine
