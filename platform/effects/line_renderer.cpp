#include "platform/effects/line_renderer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace engine {

void LineRenderer::setPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count)), Vec3(0)); }

void LineRenderer::setPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    log().warn("{}: line point {} is outside its {} points", object().path(), index, positionCount());
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

}  // namespace engine
