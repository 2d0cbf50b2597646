#include "platform/physics/ray_tree.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <limits>

namespace engine::physics_detail {

namespace {

constexpr float kEmptyMin = std::numeric_limits<float>::infinity();
constexpr float kEmptyMax = -std::numeric_limits<float>::infinity();

float surface(const btVector3& min, const btVector3& max) {
  const btVector3 e = max - min;
  return 2 * (e.x() * e.y() + e.y() * e.z() + e.z() * e.x());
}

}  // namespace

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
  stackDepth_ = 0;
  if (count > 0) build(0, count, 0);
  proxies_.resize(count);
  objects_.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    proxies_[i] = gathered_[order_[i]];
    objects_[i] = static_cast<btCollisionObject*>(proxies_[i]->m_clientObject);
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
    btVector3 min{kEmptyMin, kEmptyMin, kEmptyMin}, max{kEmptyMax, kEmptyMax, kEmptyMax};
    uint32_t count = 0;
  } bins[kBins];
  auto binOf = [&](uint32_t leaf) {
    return std::min(kBins - 1, static_cast<int>((centres_[leaf][axis] - lo[axis]) / extent * kBins));
  };
  for (uint32_t i = begin; i < end; ++i) {
    const btBroadphaseProxy& p = *gathered_[order_[i]];
    Bin& bin = bins[binOf(order_[i])];
    bin.min.setMin(p.m_aabbMin);
    bin.max.setMax(p.m_aabbMax);
    ++bin.count;
  }
  float below[kBins];  // the cost of the bins below cut b, for b in 1..kBins-1
  Bin side;
  for (int b = 0; b < kBins - 1; ++b) {
    side.min.setMin(bins[b].min);
    side.max.setMax(bins[b].max);
    side.count += bins[b].count;
    below[b + 1] = side.count ? surface(side.min, side.max) * static_cast<float>(side.count) : 0;
  }
  side = Bin{};
  int best = 0;
  float bestCost = std::numeric_limits<float>::infinity();
  for (int b = kBins - 1; b > 0; --b) {
    side.min.setMin(bins[b].min);
    side.max.setMax(bins[b].max);
    side.count += bins[b].count;
    const float cost = below[b] + (side.count ? surface(side.min, side.max) * static_cast<float>(side.count) : 0);
    if (side.count < end - begin && side.count > 0 && cost < bestCost) bestCost = cost, best = b;
  }
  if (best == 0) {
    std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end, byCentre);
    return middle;
  }
  const auto upper = std::partition(order_.begin() + begin, order_.begin() + end,
                                    [&](uint32_t leaf) { return binOf(leaf) < best; });
  return static_cast<uint32_t>(upper - order_.begin());
}

int32_t RayTree::build(uint32_t begin, uint32_t end, size_t level) {
  const auto index = static_cast<int32_t>(nodes_.size());
  stackDepth_ = std::max(stackDepth_, 3 * (level + 1) + 1);
  Node& node = nodes_.emplace_back();
  for (Lanes& corner : node.box[0]) corner = Lanes{} + kEmptyMin;
  for (Lanes& corner : node.box[1]) corner = Lanes{} + kEmptyMax;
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
  return index;
}

float RayTree::refit() {
  float summed = 0;
  for (size_t i = nodes_.size(); i-- > 0;) {
    Node& n = nodes_[i];
    Box& around = bounds_[i];
    around = {btVector3(kEmptyMin, kEmptyMin, kEmptyMin), btVector3(kEmptyMax, kEmptyMax, kEmptyMax)};
    for (int k = 0; k < 4; ++k) {
      const int32_t c = n.child[k];
      if (c == kNoChild) continue;
      const btVector3& lo = c < 0 ? proxies_[~c]->m_aabbMin : bounds_[c].min;
      const btVector3& hi = c < 0 ? proxies_[~c]->m_aabbMax : bounds_[c].max;
      for (int a = 0; a < 3; ++a) {
        n.box[0][a][k] = lo[a];
        n.box[1][a][k] = hi[a];
      }
      around.min.setMin(lo);
      around.max.setMax(hi);
    }
    summed += surface(around.min, around.max);
  }
  moved_ = false;
  return summed;
}

}  // namespace engine::physics_detail
