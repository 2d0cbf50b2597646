// The corridor's move along the mesh against Detour's own dtPathCorridor::movePosition, side by
// side: two corridors alike, one moved by each, must come out alike to the byte (the answer, the
// path and its count, the position).
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "bench/horde_world.h"
#include "nav_fixture.h"
#include "platform/core/random.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_move.h"
#include "platform/navigation/nav_surface.h"

namespace navtest {
namespace {

constexpr int kMostPath = 256;

// Two corridors of the same capacity, always set alike: ours is moved by CorridorMover, the
// other by Detour.
struct CorridorPair {
  dtPathCorridor ours, detours;
  explicit CorridorPair(int capacity) {
    ours.init(capacity);
    detours.init(capacity);
  }
  void set(dtPolyRef first, const float* at, const float* target, const dtPolyRef* path, int count) {
    for (dtPathCorridor* c : {&ours, &detours}) {
      c->reset(first, at);
      if (count > 0) c->setCorridor(target, path, count);
    }
  }
};

bool sameCorridor(const dtPathCorridor& a, const dtPathCorridor& b) {
  return a.getPathCount() == b.getPathCount() &&
         std::memcmp(a.getPath(), b.getPath(), sizeof(dtPolyRef) * static_cast<size_t>(a.getPathCount())) == 0 &&
         std::memcmp(a.getPos(), b.getPos(), sizeof(float) * 3) == 0 &&
         std::memcmp(a.getTarget(), b.getTarget(), sizeof(float) * 3) == 0;
}

// What the moves compared went through, to show the cases came up.
struct Seen {
  int moves = 0;
  int stopped = 0;       // ended at a wall, short of where they went
  int crossed = 0;       // left the first polygon
  int longWays = 0;      // walked over more polygons than the corridor takes
  int fullCorridor = 0;  // ended with the corridor full
};

class MoveTest : public NavTest {
 protected:
  void build() {
    mesh = NavMesh::build(collectStaticGeometry(scene), scene.settings.navMesh);
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->tileCount(), 1);
    ASSERT_FALSE(mesh->surface().hasOffMeshConnections());
  }

  // Moves both corridors toward `to` and expects the same of each.
  void expectSameMove(CorridorPair& pair, CorridorMover& mover, const float* to) {
    const int countBefore = pair.detours.getPathCount();
    const dtPolyRef firstBefore = pair.detours.getFirstPoly();
    float from[3];
    dtVcopy(from, pair.detours.getPos());
    const bool ours = mover.move(pair.ours, to, mesh->query(), mesh->filter());
    const bool detours = pair.detours.movePosition(to, &mesh->query(), &mesh->filter());
    ASSERT_EQ(ours, detours);
    moved = ours;
    ASSERT_TRUE(sameCorridor(pair.ours, pair.detours))
        << "from " << from[0] << ", " << from[1] << ", " << from[2] << " to " << to[0] << ", " << to[1] << ", " << to[2]
        << " on " << countBefore << " polygons: " << pair.ours.getPathCount() << " polygons, at "
        << pair.ours.getPos()[0] << ", " << pair.ours.getPos()[1] << ", " << pair.ours.getPos()[2] << "; Detour "
        << pair.detours.getPathCount() << ", at " << pair.detours.getPos()[0] << ", " << pair.detours.getPos()[1]
        << ", " << pair.detours.getPos()[2];
    ++seen.moves;
    const float* at = pair.detours.getPos();
    seen.stopped += at[0] != to[0] || at[2] != to[2] ? 1 : 0;
    seen.crossed += pair.detours.getFirstPoly() != firstBefore ? 1 : 0;
    dtPolyRef way[64];
    int ways = 0;
    float end[3];
    mesh->query().moveAlongSurface(firstBefore, from, to, &mesh->filter(), end, way, &ways, 64);
    seen.longWays += ways > CorridorMover::kMostWalkedOver ? 1 : 0;
  }

  // A random point of the mesh; false where there is none.
  bool randomPoint(float half, float height, NavPoint& out) {
    const Vec3 at(random.range(-half, half), random.range(0.0f, height), random.range(-half, half));
    return mesh->nearest(at, {2, height + 1, 2}, out);
  }

  // A corridor as the crowd makes one, cut at `most` polygons; with `comesBack` it goes there
  // and back again, so its polygons come twice.
  bool corridorBetween(const NavPoint& from, const NavPoint& to, int most, bool comesBack, CorridorPair& pair) {
    dtPolyRef path[kMostPath];
    int length = 0;
    mesh->query().findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &mesh->filter(), path, &length,
                           comesBack ? most / 2 : most);
    if (length == 0) return false;
    if (comesBack)
      for (int i = length - 2; i >= 0; --i) path[length++] = path[i];
    pair.set(from.polygon, &from.position.x, &to.position.x, path, length);
    return true;
  }

  // Where a move may go from `at` on `first`: nowhere, a step like an agent's, a long way, into
  // or along a wall, onto a corner or edge of its polygon, above or below the surface.
  void randomMove(const float* at, dtPolyRef first, float* to) {
    dtVcopy(to, at);
    const float angle = random.range(0.0f, 6.2831853f);
    const auto goFor = [&](float distance) {
      to[0] += std::cos(angle) * distance;
      to[2] += std::sin(angle) * distance;
    };
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh->detour().getTileAndPolyByRefUnsafe(first, &tile, &poly);
    const float* corner = &tile->verts[poly->verts[random.wholeNumber(poly->vertCount) - 1] * 3];
    switch (random.wholeNumber(9)) {
      case 1:
        break;
      case 2:
        goFor(random.range(0.01f, 0.2f));
        break;
      case 3:
        goFor(random.range(0.2f, 2.0f));
        break;
      case 4:
        goFor(random.range(5.0f, 40.0f));
        break;
      case 5:
      case 6: {  // into the nearest wall, or along it
        float distance, hit[3], normal[3];
        mesh->query().findDistanceToWall(first, at, 10, &mesh->filter(), &distance, hit, normal);
        if (distance <= 0 || distance >= 10) break;
        const float past = random.range(0.0f, 1.0f);
        const float along = random.range(-3.0f, 3.0f);
        to[0] = hit[0] - normal[0] * past - normal[2] * along;
        to[2] = hit[2] - normal[2] * past + normal[0] * along;
        break;
      }
      case 7:
        dtVcopy(to, corner);
        break;
      case 8: {
        const float* other = &tile->verts[poly->verts[random.wholeNumber(poly->vertCount) - 1] * 3];
        dtVlerp(to, corner, other, 0.5f);
        break;
      }
      default:
        goFor(random.range(0.0f, 1.0f));
        to[1] += random.range(-1.0f, 1.0f);
        break;
    }
  }

  // Random corridors over the mesh, each moved many times at random, compared at every move;
  // every few moves the position is put on a corner of its first polygon first.
  void compareRandomMoves(float half, float height, int capacity, int corridors, int movesEach) {
    CorridorMover mover(mesh->surface(), capacity);
    CorridorPair pair(capacity);
    for (int c = 0; c < corridors; ++c) {
      NavPoint from, to;
      if (!randomPoint(half, height, from) || !randomPoint(half, height, to) ||
          !corridorBetween(from, to, capacity - 1, c % 4 == 3, pair))
        continue;
      for (int m = 0; m < movesEach; ++m) {
        // On a corner of its first polygon, the rest of the corridor kept (a full one cannot be
        // set).
        if (m % 7 == 6 && pair.detours.getPathCount() < capacity) {
          const std::vector<dtPolyRef> path(pair.detours.getPath(),
                                            pair.detours.getPath() + pair.detours.getPathCount());
          const dtMeshTile* tile = nullptr;
          const dtPoly* poly = nullptr;
          mesh->detour().getTileAndPolyByRefUnsafe(path[0], &tile, &poly);
          float target[3];
          dtVcopy(target, pair.detours.getTarget());
          pair.set(path[0], &tile->verts[poly->verts[random.wholeNumber(poly->vertCount) - 1] * 3], target, path.data(),
                   static_cast<int>(path.size()));
        }
        float next[3];
        randomMove(pair.detours.getPos(), pair.detours.getFirstPoly(), next);
        expectSameMove(pair, mover, next);
        if (HasFatalFailure()) return;
        seen.fullCorridor += pair.detours.getPathCount() == capacity ? 1 : 0;
      }
    }
  }

  std::unique_ptr<NavMesh> mesh;
  Random random{11};
  Seen seen;
  bool moved = false;  // the last move's answer
};

// The horde's ground and walls (bench/horde.cpp), on its cells.
class HordeGround : public MoveTest {
 protected:
  HordeGround() {
    bench::buildHordeWorld(scene);
    build();
  }
};

TEST_F(HordeGround, RandomMovesGiveDetoursCorridor) {
  compareRandomMoves(120, 0.5f, kMostPath, 200, 40);
  if (HasFatalFailure()) return;
  EXPECT_GT(seen.moves, 5000);
  EXPECT_GT(seen.stopped, 500);
  EXPECT_GT(seen.crossed, 500);
}

// A 100 m floor over 4 x 4 tiles with pillars of several sizes, too tall to climb, and a closed
// room nothing outside reaches: walls everywhere, and tiles' sides cut into polygons differently.
class WalledFloor : public MoveTest {
 protected:
  WalledFloor() {
    pillarsAndClosedRoom();
    build();
  }
};

TEST_F(WalledFloor, RandomMovesGiveDetoursCorridor) {
  compareRandomMoves(50, 0.5f, kMostPath, 300, 40);
  if (HasFatalFailure()) return;
  EXPECT_GT(seen.moves, 5000);
  EXPECT_GT(seen.stopped, 500);
  EXPECT_GT(seen.crossed, 500);
}

// Corridors of 16 polygons, the fewest a mover takes: moves that lengthen the corridor fill it.
TEST_F(WalledFloor, MovesFillingTheCorridorGiveDetoursCorridor) {
  compareRandomMoves(50, 0.5f, CorridorMover::kMostWalkedOver, 200, 40);
  if (HasFatalFailure()) return;
  EXPECT_GT(seen.fullCorridor, 100);
}

// Ramps and steps on a floor over several tiles: the heights come from the detail triangles.
class SlopesAndSteps : public MoveTest {
 protected:
  SlopesAndSteps() {
    floor(80);
    for (int i = 0; i < 12; ++i) {
      const float x = -30 + 10 * static_cast<float>(i % 6), z = i < 6 ? -15.0f : 15.0f;
      // A ramp tilted 10 to 35 degrees about a turned axis, half sunk into the floor.
      BoxCollider& ramp = box("Ramp", {x, 0, z}, {6, 2, 12});
      ramp.transform().setEulerAngles({10 + 5 * static_cast<float>(i % 6), 30 * static_cast<float>(i), 0});
      // Steps within the climb.
      for (int s = 0; s < 4; ++s)
        box("Step", {x + 4, 0.15f * static_cast<float>(s + 1) / 2, z - 6 + 3 * static_cast<float>(s)},
            {3, 0.15f * static_cast<float>(s + 1), 3});
    }
    box("Mound", {0, -0.6f, 0}, {14, 2, 14}).transform().setEulerAngles({12, 45, 8});
    build();
  }
};

TEST_F(SlopesAndSteps, RandomMovesGiveDetoursCorridor) {
  compareRandomMoves(40, 2.5f, kMostPath, 300, 40);
  if (HasFatalFailure()) return;
  EXPECT_GT(seen.moves, 5000);
  EXPECT_GT(seen.stopped, 500);
  EXPECT_GT(seen.crossed, 500);
  EXPECT_GT(seen.longWays, 5);
}

// A 60 m floor over 4 tiles with a post every 3 m: many small polygons, so that long moves
// reach as many polygons as the walk may before they find their end.
class Posts : public MoveTest {
 protected:
  Posts() {
    floor(60);
    for (int i = 0; i < 20; ++i)
      for (int j = 0; j < 20; ++j)
        box("Post", {-28.5f + 3 * static_cast<float>(i), 1.5f, -28.5f + 3 * static_cast<float>(j)}, {0.3f, 3, 0.3f});
    build();
  }
};

TEST_F(Posts, LongMovesGiveDetoursCorridor) {
  compareRandomMoves(30, 0.5f, kMostPath, 200, 40);
  if (HasFatalFailure()) return;
  EXPECT_GT(seen.moves, 5000);
  EXPECT_GT(seen.stopped, 500);
}

// A corridor that cannot be moved is left as it was, as Detour leaves it.
TEST_F(WalledFloor, CorridorsThatCannotMoveAreLeftAsTheyWere) {
  NavPoint at;
  ASSERT_TRUE(mesh->nearest({3, 0, 3}, {2, 1, 2}, at));
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float here[3] = {at.position.x, at.position.y, at.position.z};
  const float near[3] = {at.position.x + 0.1f, at.position.y, at.position.z};
  unsigned int salt, tile, polygon;
  mesh->detour().decodePolyId(at.polygon, salt, tile, polygon);
  const dtPolyRef stale = mesh->detour().encodePolyId(salt + 1, tile, polygon);
  struct Case {
    const char* what;
    dtPolyRef first;
    float from[3];
    float to[3];
  } cases[] = {
      {"no first polygon", 0, {here[0], here[1], here[2]}, {near[0], near[1], near[2]}},
      {"a polygon of a tile gone", stale, {here[0], here[1], here[2]}, {near[0], near[1], near[2]}},
      {"from nowhere", at.polygon, {nan, here[1], here[2]}, {near[0], near[1], near[2]}},
      {"to nowhere", at.polygon, {here[0], here[1], here[2]}, {near[0], nan, near[2]}},
      {"to infinity", at.polygon, {here[0], here[1], here[2]}, {inf, near[1], near[2]}},
  };
  CorridorMover mover(mesh->surface(), kMostPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CorridorPair pair(kMostPath);
    pair.set(c.first, c.from, c.from, &c.first, 1);
    expectSameMove(pair, mover, c.to);
    EXPECT_FALSE(moved);
  }
  // A corridor never reset has no polygon (Detour's own stops the program on one).
  dtPathCorridor empty;
  empty.init(kMostPath);
  EXPECT_FALSE(mover.move(empty, near, mesh->query(), mesh->filter()));
  EXPECT_EQ(empty.getPathCount(), 0);
}

}  // namespace
}  // namespace navtest
