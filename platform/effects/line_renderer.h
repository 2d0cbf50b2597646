#pragma once
// A line through a list of points, as the game draws tracers and aim lines.
#include <vector>

#include "platform/core/component.h"

namespace engine {

class LineRenderer : public Component {
 public:
  std::vector<Vec3> positions;  // the points the line passes through, world space
  float startWidth = 1;         // metres, at the first point
  float endWidth = 1;           // metres, at the last point

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin.
  void setPositionCount(int count);
  // An index outside the line is a content fault: warned about and left undone.
  void setPosition(int index, Vec3 position);
};

void registerLineRendererTypes(TypeRegistry& registry);

}  // namespace engine
