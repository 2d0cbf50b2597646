#include "platform/physics/ray_tree.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/parallel.h"

namespace engine::physics_detail {

namespace {

// A refit of a tree of kFewestLeavesShared leaves or more shares out its subtrees two levels
// below the root (up to 16), one a task.
constexpr size_t kFewestLeavesShared = 2048;
constexpr size_t kSubtreeLevel = 2;

Lanes lanes(const btVector3& v) {
  Lanes l;
  std::memcpy(&l, v.m_floats, sizeof l);
  return l;
}

Lanes lower(Lanes a, Lanes b) { return a < b ? a : b; }
Lanes upper(Lanes a, Lanes b) { return a < b ? b : a; }

// The x, y and z of four corners, each axis in four lanes (a 4 x 4 transpose; w is dropped).
void byAxis(Lanes c0, Lanes c1, Lanes c2, Lanes c3, Lanes (&axes)[3]) {
  const Lanes xy01 = __builtin_shufflevector(c0, c1, 0, 4, 1, 5);
  const Lanes xy23 = __builtin_shufflevector(c2, c3, 0, 4, 1, 5);
  const Lanes zw01 = __builtin_shufflevector(c0, c1, 2, 6, 3, 7);
  const Lanes zw23 = __builtin_shufflevector(c2, c3, 2, 6, 3, 7);
  axes[0] = __builtin_shufflevector(xy01, xy23, 0, 1, 4, 5);
  axes[1] = __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7);
  axes[2] = __builtin_shufflevector(zw01, zw23, 0, 1, 4, 5);
}

}  // namespace

RayTree::Box RayTree::Box::of(const btBroadphaseProxy& p) { return {lanes(p.m_aabbMin), lanes(p.m_aabbMax)}; }

void RayTree::Box::grow(const Box& b) {
  min = lower(min, b.min);
  max = upper(max, b.max);
}

float RayTree::Box::surface() const {
  const Lanes e = max - min;
  return 2 * (e[0] * e[1] + e[1] * e[2] + e[2] * e[0]);
}

void RayTree::update(const btDbvtBroadphase& broadphase) {
  if (changed_) {
    rebuild(broadphase);
  } else if (moved_ && refit() > kRebuildGrowth * builtSurface_) {
    rebuild(broadphase);
  }
}

void RayTree::rebuild(const btDbvtBroadphase& broadphase) {
  gathered_.clear();
  // Every proxy is on one of the broad phase's stage lists, in an order of its own making.
  for (const btDbvtProxy* p : broadphase.m_stageRoots)
    for (; p; p = p->links[1]) gathered_.push_back(p);
  const auto count = static_cast<uint32_t>(gathered_.size());
  centres_.resize(count);
  order_.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    centres_[i] = (gathered_[i]->m_aabbMin + gathered_[i]->m_aabbMax) / 2;
    order_[i] = i;
  }
  nodes_.clear();
  subtrees_.clear();
  topNodes_.clear();
  stackDepth_ = 0;
  if (count > 0) build(0, count, 0);
  proxies_.resize(count);
  objects_.resize(count);
  shapes_.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    proxies_[i] = gathered_[order_[i]];
    objects_[i] = static_cast<btCollisionObject*>(proxies_[i]->m_clientObject);
    shapes_[i] = objects_[i]->getCollisionShape();
  }
  bounds_.resize(nodes_.size());
  changed_ = false;
  builtSurface_ = refit();
}

uint32_t RayTree::split(uint32_t begin, uint32_t end) {
  if (end - begin < 2) return begin;
  btVector3 lo = centres_[order_[begin]], hi = lo;
  for (uint32_t i = begin + 1; i < end; ++i) {
    lo.setMin(centres_[order_[i]]);
    hi.setMax(centres_[order_[i]]);
  }
  const int axis = (hi - lo).maxAxis();
  const float extent = hi[axis] - lo[axis];
  const uint32_t middle = begin + (end - begin) / 2;
  auto byCentre = [&](uint32_t x, uint32_t y) { return centres_[x][axis] < centres_[y][axis]; };
  if (!(extent > 0)) {
    std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end, byCentre);
    return middle;
  }
  // The surface-area heuristic over bins of the centres: the cut between bins that makes the
  // least of each side's box surface times its count, the cost of a ray entering both.
  constexpr int kBins = 16;
  struct Bin {
    Box box = Box::empty();
    uint32_t count = 0;
  } bins[kBins];
  auto binOf = [&](uint32_t leaf) {
    return std::min(kBins - 1, static_cast<int>((centres_[leaf][axis] - lo[axis]) / extent * kBins));
  };
  for (uint32_t i = begin; i < end; ++i) {
    Bin& bin = bins[binOf(order_[i])];
    bin.box.grow(Box::of(*gathered_[order_[i]]));
    ++bin.count;
  }
  float below[kBins];  // the cost of the bins below cut b, for b in 1..kBins-1
  Bin side;
  for (int b = 0; b < kBins - 1; ++b) {
    side.box.grow(bins[b].box);
    side.count += bins[b].count;
    below[b + 1] = side.count ? side.box.surface() * static_cast<float>(side.count) : 0;
  }
  side = Bin{};
  int best = 0;
  float bestCost = std::numeric_limits<float>::infinity();
  for (int b = kBins - 1; b > 0; --b) {
    side.box.grow(bins[b].box);
    side.count += bins[b].count;
    const float cost = below[b] + (side.count ? side.box.surface() * static_cast<float>(side.count) : 0);
    if (side.count < end - begin && side.count > 0 && cost < bestCost) bestCost = cost, best = b;
  }
  if (best == 0) {
    std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end, byCentre);
    return middle;
  }
  const auto upper =
      std::partition(order_.begin() + begin, order_.begin() + end, [&](uint32_t leaf) { return binOf(leaf) < best; });
  return static_cast<uint32_t>(upper - order_.begin());
}

int32_t RayTree::build(uint32_t begin, uint32_t end, size_t level) {
  const auto index = static_cast<int32_t>(nodes_.size());
  stackDepth_ = std::max(stackDepth_, 3 * (level + 1) + 1);
  if (level < kSubtreeLevel) topNodes_.push_back(index);
  nodes_.emplace_back();
  // Four runs of leaves: up to four leaves are children of their own, more are cut in half
  // and each half in half again.
  uint32_t cut[5];
  if (end - begin <= 4) {
    for (uint32_t k = 0; k < 5; ++k) cut[k] = std::min(begin + k, end);
  } else {
    cut[0] = begin;
    cut[2] = split(begin, end);
    cut[1] = split(begin, cut[2]);
    cut[3] = split(cut[2], end);
    cut[4] = end;
  }
  int32_t children[4] = {0, 0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    const uint32_t count = cut[k + 1] - cut[k];
    if (count == 1) children[k] = ~static_cast<int32_t>(cut[k]);
    if (count > 1) children[k] = build(cut[k], cut[k + 1], level + 1);
  }
  std::copy(children, children + 4, nodes_[index].child);
  if (level == kSubtreeLevel) subtrees_.emplace_back(index, static_cast<int32_t>(nodes_.size()));
  return index;
}

float RayTree::refit() {
  // Each subtree is a run of nodes of its own (they are laid out depth first), so the subtrees
  // can be refit on many threads, each reading its own leaves' proxies. Their surfaces are
  // summed in one order, however they were shared out.
  const size_t shared = subtrees_.size();
  subtreeSurfaces_.resize(shared);
  forEachInParallel(shared, proxies_.size() < kFewestLeavesShared ? shared : 1, [&](size_t t) {
    float summed = 0;
    for (int32_t i = subtrees_[t].second; i-- > subtrees_[t].first;) summed += refitNode(i);
    subtreeSurfaces_[t] = summed;
  });
  float summed = 0;
  for (const float s : subtreeSurfaces_) summed += s;
  for (auto i = topNodes_.rbegin(); i != topNodes_.rend(); ++i) summed += refitNode(*i);
  moved_ = false;
  return summed;
}

float RayTree::refitNode(int32_t index) {
  static const Box kNone = Box::empty();
  Node& n = nodes_[index];
  Box children[4];
  for (int k = 0; k < 4; ++k) {
    const int32_t c = n.child[k];
    children[k] = c < 0 ? Box::of(*proxies_[~c]) : c == kNoChild ? kNone : bounds_[c];
  }
  byAxis(children[0].min, children[1].min, children[2].min, children[3].min, n.box[0]);
  byAxis(children[0].max, children[1].max, children[2].max, children[3].max, n.box[1]);
  Box& around = bounds_[index];
  around = children[0];
  for (int k = 1; k < 4; ++k) around.grow(children[k]);
  return around.surface();
}

}  // namespace engine::physics_detail
