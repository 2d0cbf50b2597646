// The crowd's neighbour cells against Detour's proximity grid, side by side: the same agents
// added in the same order must give every query the same ids in the same order.
#include "platform/navigation/neighbour_cells.h"

#include <DetourProximityGrid.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/random.h"

namespace {

struct FreeGrid {
  void operator()(dtProximityGrid* g) const { dtFreeProximityGrid(g); }
};

struct Box {
  float minX, minZ, maxX, maxZ;
};

Box around(float x, float z, float r) { return {x - r, z - r, x + r, z + r}; }

struct Layout {
  const char* name;
  int agents;
  float spread;  // agents stand within [-spread, spread] on both axes
  float radius;
  float cell;
  int most;  // ids a query may return
};

// Crowds packed into a few cells (where the cap on the ids bites), a spread horde, agents on
// negative and positive cells, and agents wider than a cell.
const Layout kLayouts[] = {
    {"packed", 300, 4, 0.4f, 3.2f, 32},   {"horde", 2000, 150, 0.4f, 3.2f, 32},
    {"few ids", 500, 20, 0.4f, 3.2f, 6},  {"wide agents", 200, 30, 2.5f, 3.2f, 32},
    {"one agent", 1, 10, 0.4f, 3.2f, 32}, {"small cells", 400, 25, 0.3f, 0.5f, 32},
};

TEST(NeighbourCells, AnswersEveryQueryAsDetoursProximityGridDoes) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    engine::Random random(7);
    std::vector<Box> agents;
    for (int i = 0; i < layout.agents; ++i)
      agents.push_back(around(random.range(-layout.spread, layout.spread), random.range(-layout.spread, layout.spread),
                              layout.radius));
    // Detour drops what does not fit its pool: room for every cell each agent may cover.
    std::unique_ptr<dtProximityGrid, FreeGrid> grid(dtAllocProximityGrid());
    ASSERT_TRUE(grid->init(layout.agents * 16, layout.cell));
    engine::NeighbourCells cells(layout.cell);
    engine::NeighbourCells::Marks marks;
    // Twice over, as the crowd does every update: what was sorted before must not linger.
    for (int round = 0; round < 2; ++round) {
      grid->clear();
      cells.clear(static_cast<size_t>(layout.agents));
      for (int i = 0; i < layout.agents; ++i) {
        // Not in index order: the order added decides the order found.
        const int id = (i * 7 + round) % layout.agents;
        const Box& b = agents[static_cast<size_t>(id)];
        grid->addItem(static_cast<unsigned short>(id), b.minX, b.minZ, b.maxX, b.maxZ);
        cells.add(static_cast<uint16_t>(id), b.minX, b.minZ, b.maxX, b.maxZ);
      }
      cells.sort();
      for (int q = 0; q < 400; ++q) {
        const Box b = around(random.range(-layout.spread - 5, layout.spread + 5),
                             random.range(-layout.spread - 5, layout.spread + 5), random.range(0.0f, 3 * layout.cell));
        std::vector<unsigned short> theirs(static_cast<size_t>(layout.most));
        std::vector<uint16_t> ours(static_cast<size_t>(layout.most));
        const int n = grid->queryItems(b.minX, b.minZ, b.maxX, b.maxZ, theirs.data(), layout.most);
        const int m = cells.query(b.minX, b.minZ, b.maxX, b.maxZ, ours.data(), layout.most, marks);
        ASSERT_EQ(n, m) << "query " << q << " of round " << round;
        theirs.resize(static_cast<size_t>(n));
        ours.resize(static_cast<size_t>(m));
        ASSERT_EQ(std::vector<uint16_t>(theirs.begin(), theirs.end()), ours) << "query " << q << " of round " << round;
      }
    }
  }
}

TEST(NeighbourCells, FindsOnlyWhatTheLastSortHeld) {
  engine::NeighbourCells cells(3.2f);
  engine::NeighbourCells::Marks marks;
  uint16_t ids[4];
  EXPECT_EQ(cells.query(-10, -10, 10, 10, ids, 4, marks), 0);
  cells.clear(1);
  cells.add(3, 0, 0, 1, 1);
  cells.sort();
  ASSERT_EQ(cells.query(-10, -10, 10, 10, ids, 4, marks), 1);
  EXPECT_EQ(ids[0], 3);
  // The same agent found again by the next query: each query's marks are its own.
  EXPECT_EQ(cells.query(-10, -10, 10, 10, ids, 4, marks), 1);
  cells.clear(1);
  cells.sort();
  EXPECT_EQ(cells.query(-10, -10, 10, 10, ids, 4, marks), 0);
}

// Detour numbers its grid's entries in 16 bits, so a crowd of more than 16 383 agents (four
// cells each) would lose some; every agent of a larger crowd is found here.
TEST(NeighbourCells, FindsEveryAgentOfACrowdTooLargeForSixteenBitEntries) {
  constexpr int kAgents = 30000;
  engine::NeighbourCells cells(1);
  engine::NeighbourCells::Marks marks;
  cells.clear(kAgents);
  // Each agent at a corner of four cells, alone in them.
  for (int i = 0; i < kAgents; ++i) {
    const float x = static_cast<float>(i % 200) * 3, z = static_cast<float>(i / 200) * 3;
    cells.add(static_cast<uint16_t>(i), x - 0.25f, z - 0.25f, x + 0.25f, z + 0.25f);
  }
  cells.sort();
  for (int i = 0; i < kAgents; i += 997) {
    const float x = static_cast<float>(i % 200) * 3, z = static_cast<float>(i / 200) * 3;
    uint16_t ids[4];
    ASSERT_EQ(cells.query(x - 0.1f, z - 0.1f, x + 0.1f, z + 0.1f, ids, 4, marks), 1) << "agent " << i;
    EXPECT_EQ(ids[0], i);
  }
}

}  // namespace
