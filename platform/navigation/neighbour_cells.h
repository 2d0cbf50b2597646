#pragma once
// The crowd's agents sorted into square cells of the ground plane, to find the ones near a
// point. It answers as Detour's proximity grid does, in the same order: the cells row by row
// (z, then x), in each cell the agents last added first, each agent once, up to a count. Detour
// links each hash bucket's items through a pool and looks through the ids found so far for each
// one it meets; here each bucket's entries lie side by side, sorted once all agents are added,
// and a query marks the agents it has found, so a dense crowd costs a query no more than the
// entries it reads.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class NeighbourCells {
 public:
  // What one thread's queries mark the agents they found with; one per thread.
  class Marks {
    friend class NeighbourCells;
    std::vector<uint32_t> query_;  // by agent id: the last query that found it
    uint32_t last_ = 0;
  };

  explicit NeighbourCells(float cellSize);

  // Starts over with no agents, for about `agents` of them to come.
  void clear(size_t agents);
  // An agent covering the box [minX, maxX] x [minZ, maxZ].
  void add(uint16_t id, float minX, float minZ, float maxX, float maxZ);
  // Sorts the agents added since clear() into their cells; queries may follow, on any threads.
  void sort();
  // The agents of the cells the box touches, at most `most` of them; returns how many.
  int query(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int most, Marks& marks) const;

 private:
  struct Span {  // cells, both ends included
    int32_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  };
  struct Entry {
    int32_t x = 0;
    int32_t z = 0;
    uint16_t id = 0;
  };
  struct Added {
    uint32_t bucket = 0;
    Entry entry;
  };
  Span cellsOf(float minX, float minZ, float maxX, float maxZ) const;
  uint32_t bucketOf(int32_t x, int32_t z) const;

  float perCell_;                // 1 / the cell's side, as Detour rounds it
  uint32_t bucketMask_ = 0;      // the bucket count, a power of two, less one
  size_t idCount_ = 0;           // one more than the largest id added
  std::vector<Added> added_;     // an entry for each cell of each agent, in the order added
  std::vector<int32_t> starts_;  // each bucket's first entry, one more at the end; counts while adding
  std::vector<Entry> entries_;   // by bucket, in each bucket the last added first
  std::vector<int32_t> filled_;  // while sorting: where each bucket's next entry goes
};

}  // namespace engine
