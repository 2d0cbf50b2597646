#pragma once
// Detour's small geometric tests, with its arithmetic in its order (so they answer to the bit as
// its own do), inlined where the crowd asks them many times a step: the library's are calls
// into it, and its point-in-polygon wants the corners copied out of the tile first.
namespace engine {

// Detour's dtPointInPolygon: whether `point` lies over the polygon of `count` corners, by the
// crossings of a line along x; `corner(i)` gives corner i's coordinates.
template <class CornerAt>
bool overPolygon(const float* point, int count, CornerAt corner) {
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const float* vi = corner(i);
    const float* vj = corner(j);
    if (((vi[2] > point[2]) != (vj[2] > point[2])) &&
        (point[0] < (vj[0] - vi[0]) * (point[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
      inside = !inside;
  }
  return inside;
}

// Detour's dtDistancePtSegSqr2D: the squared distance across from `point` to the segment pq,
// and how far along it the nearest point lies.
inline float distanceToSegmentSquared2D(const float* point, const float* p, const float* q, float& along) {
  const float pqx = q[0] - p[0];
  const float pqz = q[2] - p[2];
  float dx = point[0] - p[0];
  float dz = point[2] - p[2];
  const float d = pqx * pqx + pqz * pqz;
  along = pqx * dx + pqz * dz;
  if (d > 0) along /= d;
  if (along < 0)
    along = 0;
  else if (along > 1)
    along = 1;
  dx = p[0] + along * pqx - point[0];
  dz = p[2] + along * pqz - point[2];
  return dx * dx + dz * dz;
}

}  // namespace engine
