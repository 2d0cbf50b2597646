#include "platform/navigation/neighbour_cells.h"

#include <algorithm>

namespace engine {

NeighbourCells::NeighbourCells(float cellSize) : perCell_(1.0f / cellSize) { clear(0); }

void NeighbourCells::clear(size_t agents) {
  added_.clear();
  entries_.clear();
  idCount_ = 0;
  // As many buckets as Detour gives the same crowd: four cells an agent.
  size_t buckets = 64;
  while (buckets < agents * 4) buckets *= 2;
  bucketMask_ = static_cast<uint32_t>(buckets - 1);
  starts_.assign(buckets + 1, 0);
}

namespace {

// floor(at) as a whole number, for the ground's coordinates (well inside 32 bits): without
// SSE4.1 std::floor is a dozen instructions, and each agent asks for four.
int32_t floorToInt(float at) {
  const auto truncated = static_cast<int32_t>(at);
  return at < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

}  // namespace

NeighbourCells::Span NeighbourCells::cellsOf(float minX, float minZ, float maxX, float maxZ) const {
  auto cell = [&](float at) { return floorToInt(at * perCell_); };
  return {cell(minX), cell(minZ), cell(maxX), cell(maxZ)};
}

uint32_t NeighbourCells::bucketOf(int32_t x, int32_t z) const {
  return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) & bucketMask_;
}

void NeighbourCells::add(uint16_t id, float minX, float minZ, float maxX, float maxZ) {
  const Span s = cellsOf(minX, minZ, maxX, maxZ);
  for (int32_t z = s.z0; z <= s.z1; ++z)
    for (int32_t x = s.x0; x <= s.x1; ++x) {
      const uint32_t b = bucketOf(x, z);
      ++starts_[b + 1];
      added_.push_back({b, {x, z, id}});
    }
  idCount_ = std::max(idCount_, size_t{id} + 1);
}

void NeighbourCells::sort() {
  // The buckets one after the other, then each filled from its start with the agents last
  // added first.
  for (size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
  entries_.resize(added_.size());
  filled_.assign(starts_.begin(), starts_.end() - 1);
  for (size_t i = added_.size(); i-- > 0;) entries_[static_cast<size_t>(filled_[added_[i].bucket]++)] = added_[i].entry;
}

int NeighbourCells::query(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int most, Marks& marks) const {
  if (entries_.empty()) return 0;
  if (marks.query_.size() < idCount_) marks.query_.resize(idCount_, 0);
  if (++marks.last_ == 0) {  // the marks went round: none may look found
    std::fill(marks.query_.begin(), marks.query_.end(), 0);
    marks.last_ = 1;
  }
  const uint32_t mark = marks.last_;
  int n = 0;
  const Span box = cellsOf(minX, minZ, maxX, maxZ);
  for (int32_t z = box.z0; z <= box.z1; ++z)
    for (int32_t x = box.x0; x <= box.x1; ++x) {
      const uint32_t b = bucketOf(x, z);
      for (int32_t e = starts_[b]; e < starts_[b + 1]; ++e) {
        const Entry& entry = entries_[static_cast<size_t>(e)];
        if (entry.x != x || entry.z != z || marks.query_[entry.id] == mark) continue;
        if (n >= most) return n;
        marks.query_[entry.id] = mark;
        ids[n++] = entry.id;
      }
    }
  return n;
}

}  // namespace engine
