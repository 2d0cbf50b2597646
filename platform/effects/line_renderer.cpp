/*
 * Resizes the point list and overwrites single points in it; setPosition() never grows the list,
 * so setPositionCount() has to make room first.
 */
#include "platform/effects/line_renderer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace engine {

// A negative count empties the line. Going from 3 points to 5 keeps the first three; shrinking
// cuts from the end.
void LineRenderer::setPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count)), Vec3(0)); }

void LineRenderer::setPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    log().warn("{}: line point {} is outside its {} points", object().path(), index, positionCount());
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

void registerLineRendererTypes(TypeRegistry& registry) {
  registry.add<LineRenderer>("LineRenderer")
      .field("positions", &LineRenderer::positions, "the points the line passes through, world space")
      .field("startWidth", &LineRenderer::startWidth, "metres, at the first point").atLeast(0)
      .field("endWidth", &LineRenderer::endWidth, "metres, at the last point").atLeast(0);
}

}  // namespace engine
