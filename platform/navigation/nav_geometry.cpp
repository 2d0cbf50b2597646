// Shapes are placed the way the physics world places them (position plus the rotated, scaled
// centre; the transform's lossy scale scales the shape), so the mesh lies where bodies collide.
#include "platform/navigation/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/physics.h"

namespace engine {
namespace {

// A box with no size along an axis gets this half extent there, so its axis vector keeps a
// direction and its opposite faces stay apart.
constexpr float kThinnest = 1e-4f;

Vec3 absolute(Vec3 v) { return glm::abs(v); }

// Something moves it: a body, a controller or an agent on its object or above.
bool carried(const SceneObject& object) {
  // The walk starts at the object itself and ends above its root, so a body anywhere up the chain
  // counts. A disabled one does not, and its colliders stay in the mesh.
  for (const SceneObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->enabled() && (dynamic_cast<const Rigidbody*>(c.get()) ||
                           dynamic_cast<const CharacterController*>(c.get()) || dynamic_cast<const NavAgent*>(c.get())))
        return true;
  return false;
}

void addTriangle(NavGeometry& g, int a, int b, int c) { g.triangles.insert(g.triangles.end(), {a, b, c}); }

void addBox(NavGeometry& g, Vec3 center, Quat rotation, Vec3 half) {
  half = glm::max(half, Vec3(kThinnest));
  NavSolid solid{center, {rotation * Vec3(half.x, 0, 0), rotation * Vec3(0, half.y, 0), rotation * Vec3(0, 0, half.z)}};
  const int first = static_cast<int>(g.vertices.size());
  // The bits of i choose the side on each axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
  // (binary 101) is +x, -y, +z. kFaces relies on this numbering.
  for (int i = 0; i < 8; ++i) {
    const float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f, sz = (i & 4) ? 1.0f : -1.0f;
    g.vertices.push_back(center + solid.axes[0] * sx + solid.axes[1] * sy + solid.axes[2] * sz);
  }
  // Each face by its corners, going round it.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  // The corners go round the face, so the two triangles share the diagonal from f[0] to f[2] and
  // cover it without overlap.
  for (const auto& f : kFaces) {
    addTriangle(g, first + f[0], first + f[1], first + f[2]);
    addTriangle(g, first + f[0], first + f[2], first + f[3]);
  }
  g.solids.push_back(solid);
}

void addMesh(NavGeometry& g, const MeshCollider& m, const Transform& t) {
  const size_t n = m.vertices.size();
  // Every check comes before the first vertex is added, so a mesh that is turned down leaves g as
  // it was.
  if (m.triangles.empty() || m.triangles.size() % 3 != 0) return;
  for (int i : m.triangles)
    if (i < 0 || static_cast<size_t>(i) >= n) return;  // physics leaves it out too, and says so
  // The collider's indices count from its own first vertex, so they are shifted past the vertices
  // already gathered.
  const int first = static_cast<int>(g.vertices.size());
  const Vec3 position = t.position(), scale = t.lossyScale();
  const Quat rotation = t.rotation();
  for (const Vec3& v : m.vertices) g.vertices.push_back(position + rotation * (v * scale));
  for (size_t i = 0; i < m.triangles.size(); i += 3)
    addTriangle(g, first + m.triangles[i], first + m.triangles[i + 1], first + m.triangles[i + 2]);
}

void addTerrain(NavGeometry& g, const TerrainCollider& field, const Transform& t) {
  const int res = field.resolution;
  // The heights must form a full square grid of at least two samples a side, or there is no cell
  // to make triangles from and the reads below could run past the end.
  if (res < 2 || field.heights.size() != static_cast<size_t>(res) * static_cast<size_t>(res) || field.width <= 0 ||
      field.length <= 0)
    return;
  const Vec3 scale = absolute(t.lossyScale());
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  // The samples include both borders, so res of them span res - 1 cells: a width of 10 with 5
  // samples puts them 2.5 apart. The grid starts at the transform's position and runs toward +x
  // and +z; it is not centred.
  const float dx = field.width / static_cast<float>(res - 1) * scale.x;
  const float dz = field.length / static_cast<float>(res - 1) * scale.z;
  const int first = static_cast<int>(g.vertices.size());
  for (int row = 0; row < res; ++row)
    for (int col = 0; col < res; ++col) {
      const float h = field.heights[static_cast<size_t>(row * res + col)] * field.heightScale * scale.y;
      g.vertices.push_back(position + rotation * Vec3(static_cast<float>(col) * dx, h, static_cast<float>(row) * dz));
    }
  for (int row = 0; row + 1 < res; ++row)
    for (int col = 0; col + 1 < res; ++col) {
      // The cell's four corners, b one column on and c one row on. With res 3, row 0 and column 1
      // give 1, 2, 4 and 5, counted from first.
      const int a = first + row * res + col, b = a + 1, c = a + res, d = c + 1;
      addTriangle(g, a, c, b);
      addTriangle(g, b, c, d);
    }
}

void addCollider(NavGeometry& g, const Collider& c) {
  const Transform& t = c.transform();
  const Vec3 scale = t.lossyScale();
  const Quat rotation = t.rotation();
  switch (c.shape()) {
    case ColliderShape::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      // The centre keeps the sign of the scale, so a mirrored object moves it to the other side;
      // the size drops the sign, as half extents must be positive.
      addBox(g, t.position() + rotation * (b.center * scale), rotation, absolute(b.size * scale) * 0.5f);
      break;
    }
    case ColliderShape::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      const Vec3 a = absolute(scale);
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, 3, 2) becomes 1.5. Its box needs no rotation.
      const float r = std::abs(s.radius) * std::max({a.x, a.y, a.z});
      addBox(g, t.position() + rotation * (s.center * scale), Quat(1, 0, 0, 0), Vec3(r));
      break;
    }
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      const float r = std::abs(cap.radius) * std::max(std::abs(scale.x), std::abs(scale.z));
      // The height counts the round ends, so it can't be less than the diameter: height 1 with
      // radius 1 gives a half height of 1, not 0.5.
      const float half = std::max(std::abs(cap.height * scale.y), 2 * r) * 0.5f;
      addBox(g, t.position() + rotation * (cap.center * scale), rotation, Vec3(r, half, r));
      break;
    }
    case ColliderShape::Mesh:
      addMesh(g, static_cast<const MeshCollider&>(c), t);
      break;
    case ColliderShape::Terrain:
      addTerrain(g, static_cast<const TerrainCollider&>(c), t);
      break;
  }
}

}  // namespace

NavGeometry collectStaticGeometry(const Scene& scene) {
  NavGeometry g;
  for (size_t i = 0; i < scene.rootCount(); ++i)
    for (const Collider* c : scene.root(i).getComponentsInChildren<Collider>()) {
      // The cheap tests come first, as carried climbs the parents and looks through their
      // components.
      if (!c->enabled() || c->isTrigger || carried(c->object())) continue;
      const size_t before = g.triangles.size();
      addCollider(g, *c);
      // A mesh or terrain turned down for its data adds no triangles and so is not counted.
      if (g.triangles.size() > before) ++g.colliders;
    }
  return g;
}

}  // namespace engine
