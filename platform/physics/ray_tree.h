#pragma once
// Private to platform/physics: the tree rays walk, over the box the broad phase was last given
// for every Bullet object (btBroadphaseProxy::m_aabbMin/m_aabbMax).
//
// Bullet's own trees are binary, pointer-linked and hold fat boxes (grown by a margin and half
// their size ahead of the motion, so a crowd re-enters them only every few steps): a ray into a
// crowd looks at many boxes that its objects do not fill. Ours holds the tight boxes in a flat
// array of nodes of four children each, a node's boxes axis by axis, so one vector operation
// tests the four children on one axis. The broad phase tells it what changed: a box moved
// (refit: the nodes are redone from the boxes, bottom up) or an object joined or left (rebuild).
// It is brought up to date on one thread before rays walk it, then only read.
#include <btBulletCollisionCommon.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/lanes.h"

namespace engine::physics_detail {

static_assert(sizeof(btScalar) == sizeof(float), "Bullet in single precision");

// A ray's walk through the tree: the children still to look at and where the ray enters them.
// Each thread casting rays has its own.
using RayStack = std::vector<std::pair<int32_t, float>>;

class RayTree {
 public:
  // A proxy's box changed: the nodes are refit before the next walk.
  void boxMoved() { moved_ = true; }
  // A proxy was made or destroyed: the tree is built anew before the next walk.
  void proxiesChanged() { changed_ = true; }

  // Makes the tree answer with the boxes `broadphase` holds now. Not for two threads at once.
  void update(const btDbvtBroadphase& broadphase);

  // Calls `visit(object)` for the objects whose boxes the ray from `from` along `direction`
  // (of unit length) enters within `limit`, nearest box first, skipping every box it enters
  // beyond the best hit so far: `visit` returns that best distance, which starts at `limit`.
  template <class Visit>
  void walk(const btVector3& from, const btVector3& direction, float limit, RayStack& stack, Visit&& visit) const;

 private:
  // Rebuilds once the summed surface of the nodes has grown by this factor since the build:
  // a crowd that walks far from where the tree was built makes its boxes large and overlapping.
  static constexpr float kRebuildGrowth = 1.5f;
  static constexpr int32_t kNoChild = 0;  // the root is nobody's child
  // About where in a Bullet object its shape and user pointers lie (byte 200 of 376 in Bullet
  // 3.24): the line is fetched ahead, never read from here.
  static constexpr size_t kObjectShapeAt = 200;

  // Four children's boxes, axis by axis: box[0] holds their lower corners, box[1] their upper.
  // A lane not in use holds an empty box (lower +inf, upper -inf), which no ray enters.
  struct alignas(64) Node {
    Lanes box[2][3];
    int32_t child[4];  // a node's index, ~leaf for an object, or kNoChild for a lane not in use
  };
  // A box as two corners of four lanes (the fourth never read).
  struct Box {
    Lanes min, max;
    static Box empty() {
      return {Lanes{} + std::numeric_limits<float>::infinity(), Lanes{} - std::numeric_limits<float>::infinity()};
    }
    static Box of(const btBroadphaseProxy& proxy);  // as the broad phase was last given it
    void grow(const Box& other);                    // to hold `other` as well
    float surface() const;
  };

  void rebuild(const btDbvtBroadphase& broadphase);
  // Lays out the nodes over leaves [begin, end) of `order_`, their boxes still to come, `level`
  // levels below the root; returns the node.
  int32_t build(uint32_t begin, uint32_t end, size_t level);
  // Cuts leaves [begin, end) of `order_` in two along their centres' longest axis, where the
  // surface-area heuristic says (at the median when the centres give no cut); puts the lower
  // side first and returns where the upper one starts.
  uint32_t split(uint32_t begin, uint32_t end);
  // Redoes every node's boxes from the leaves' boxes, children before their parents; returns
  // the nodes' summed surface.
  float refit();
  // Redoes one node's boxes from its children's; returns the surface of its own box.
  float refitNode(int32_t index);
  // Starts fetching what a visit reads of the objects among `children` that the ray enters
  // (`entered`, a bit each): a crowd's objects lie far apart in memory, and a walk that meets
  // two or three of them would otherwise wait for each in turn.
  void fetchLeaves(const int32_t* children, unsigned entered) const {
    for (unsigned bits = entered; bits; bits &= bits - 1) {
      const int32_t child = children[__builtin_ctz(bits)];
      if (child >= 0) continue;
      const auto* object = reinterpret_cast<const char*>(objects_[static_cast<size_t>(~child)]);
      __builtin_prefetch(object);  // its pose, over two lines
      __builtin_prefetch(object + 64);
      __builtin_prefetch(object + kObjectShapeAt);               // its shape and owner
      __builtin_prefetch(shapes_[static_cast<size_t>(~child)]);  // the shape's kind and size
    }
  }

  std::vector<Node> nodes_;                        // the root first, each node before its children
  std::vector<Box> bounds_;                        // each node's box, around its four children
  std::vector<const btBroadphaseProxy*> proxies_;  // by leaf: the box is read from here
  std::vector<btCollisionObject*> objects_;        // by leaf: what `visit` is given
  std::vector<const btCollisionShape*> shapes_;    // by leaf: its shape at the build, only ever fetched ahead
  // The nodes two levels below the root head runs of nodes [first, second) that hold their
  // subtrees; the nodes above them are the top nodes.
  std::vector<std::pair<int32_t, int32_t>> subtrees_;
  std::vector<float> subtreeSurfaces_;  // by subtree, at the last refit
  std::vector<int32_t> topNodes_;       // in the order they were laid out
  // While building: the proxies as gathered, their boxes' centres, and the leaves' order.
  std::vector<const btBroadphaseProxy*> gathered_;
  std::vector<btVector3> centres_;
  std::vector<uint32_t> order_;
  float builtSurface_ = 0;  // the nodes' summed surface just after the build
  size_t stackDepth_ = 0;   // the most a walk keeps on its stack: three children a level
  bool moved_ = false;
  bool changed_ = true;
};

// Which of four lanes are set, as the low four bits (one instruction on SSE).
inline unsigned laneBits(LaneMask mask) {
#if defined(__SSE__)
  return static_cast<unsigned>(__builtin_ia32_movmskps(std::bit_cast<Lanes>(mask)));
#else
  return static_cast<unsigned>((mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8));
#endif
}

template <class Visit>
void RayTree::walk(const btVector3& from, const btVector3& direction, float limit, RayStack& stack,
                   Visit&& visit) const {
  if (objects_.empty()) return;
  // Per axis, in every lane: 1 / direction (a large number for a zero part) and the origin
  // times that; and where in a node the plane the ray meets first lies (the upper corner when
  // the ray goes down that axis), and the other.
  Lanes inverse[3], scaled[3];
  size_t nearPlane[3], farPlane[3];
  for (int a = 0; a < 3; ++a) {
    const float inv = direction[a] == 0 ? float(BT_LARGE_FLOAT) : 1.0f / direction[a];
    inverse[a] = Lanes{} + inv;
    scaled[a] = inverse[a] * from[a];
    nearPlane[a] = static_cast<size_t>(inv < 0 ? 3 + a : a);
    farPlane[a] = static_cast<size_t>(inv < 0 ? a : 3 + a);
  }
  if (stack.size() < stackDepth_) stack.resize(stackDepth_);
  std::pair<int32_t, float>* const bottom = stack.data();
  std::pair<int32_t, float>* top = bottom;
  int32_t next = 0;
  Lanes limits = Lanes{} + limit;  // `limit` in every lane
  for (;;) {
    if (next < 0) {
      limit = visit(objects_[~next]);
      limits = Lanes{} + limit;
    } else {
      // The slabs' method on four boxes at once: a ray enters a box at the last of its near
      // planes and leaves it at the first of its far ones (a ray starting inside enters at 0).
      const Lanes* planes = nodes_[next].box[0];
      Lanes enter{}, leave = limits;
      for (int a = 0; a < 3; ++a) {
        const Lanes near = planes[nearPlane[a]] * inverse[a] - scaled[a];
        const Lanes far = planes[farPlane[a]] * inverse[a] - scaled[a];
        enter = enter < near ? near : enter;
        leave = far < leave ? far : leave;
      }
      const unsigned entered = laneBits(enter <= leave);
      if (entered) {
        const int32_t* children = nodes_[next].child;
        // Into the only child the ray enters, the stack untouched (a ray through a crowd most
        // often enters one).
        if (!(entered & (entered - 1))) {
          next = children[__builtin_ctz(entered)];
          continue;
        }
        fetchLeaves(children, entered);
        // Of two, the farther waits on the stack (on a tie, the first) and the walk goes into the
        // other: the order the sort below gives them.
        const unsigned others = entered & (entered - 1);
        if (!(others & (others - 1))) {
          const int k = __builtin_ctz(entered), l = __builtin_ctz(others);
          const bool lFarther = enter[k] < enter[l];
          const int wait = lFarther ? l : k;
          *top++ = {children[wait], static_cast<float>(enter[wait])};
          next = children[lFarther ? k : l];
          continue;
        }
        // Every child the ray enters goes on the stack, nearest on top, and the walk goes
        // straight on into the nearest.
        std::pair<int32_t, float>* const first = top;
        for (unsigned bits = entered; bits; bits &= bits - 1) {
          const int k = __builtin_ctz(bits);
          const float at = enter[k];
          *top = {children[k], at};
          for (auto* p = top++; p > first && p[-1].second < p->second; --p) std::swap(p[-1], *p);
        }
        next = (--top)->first;
        continue;
      }
    }
    // Back to the nearest child left that the ray enters before the best hit so far.
    for (;;) {
      if (top == bottom) return;
      --top;
      if (top->second <= limit) {
        next = top->first;
        break;
      }
    }
  }
}

}  // namespace engine::physics_detail
