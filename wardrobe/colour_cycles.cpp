/*
 * Steps a current material through a five-colour cycle and paints it onto the plane's parts or the
 * parachute. The operations change only mate; the next update does the painting, so the two meet
 * in that one field. Both components share nextColour but hold their own cycle and current colour.
 */
#include "wardrobe/colour_cycles.h"

#include "platform/core/assets.h"
#include "platform/core/object.h"
#include "wardrobe/paint.h"

namespace isledrop {

namespace {

// Names pair with the slots of colours by position, so their order is the cycle order.
constexpr std::array<const char*, 5> kColourNames{"mat", "mat1", "mat2", "mat3", "mat4"};
constexpr std::array<const char*, 10> kPartNames{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};

}  // namespace

engine::Ref<engine::Material> nextColour(const ColourCycle& cycle, const engine::Ref<engine::Material>& current) {
  // Without this, an empty current colour would match an empty slot in the cycle and step on from
  // there.
  if (!current) return current;
  // Slot 4 leads to (4 + 1) % 5 = 0. If slots 0 and 2 hold the same material, the search stops at
  // 0, so stepping alternates between it and slot 1.
  for (size_t i = 0; i < cycle.size(); ++i)
    if (cycle[i] == current) return cycle[(i + 1) % cycle.size()];
  return current;
}

void planecolourchange::update() {
  for (const engine::Ref<engine::SceneObject>& part : parts) paint(part, mate);
}

void planecolourchange::planeTexturechange() { mate = nextColour(colours, mate); }

void paracolourchange::update() { paint(parachutemodel, mate); }

void paracolourchange::paraTexturechange() { mate = nextColour(colours, mate); }

void registerColourCycleTypes(engine::TypeRegistry& registry) {
  registry.add<planecolourchange>("planecolourchange")
      .fields(kColourNames, &planecolourchange::colours, "mat, mat1 ... mat4: the plane's colours in cycle order")
      .field("mate", &planecolourchange::mate, "the current colour; the scene gives the first")
      .fields(kPartNames, &planecolourchange::parts, "a ... j: the parts of the plane")
      .op("planeTexturechange", &planecolourchange::planeTexturechange);
  registry.add<paracolourchange>("paracolourchange")
      .fields(kColourNames, &paracolourchange::colours, "mat, mat1 ... mat4: the parachute's colours in cycle order")
      .field("mate", &paracolourchange::mate, "the current colour; the scene gives the first")
      .field("parachutemodel", &paracolourchange::parachutemodel, "the parachute")
      .op("paraTexturechange", &paracolourchange::paraTexturechange);
}

}  // namespace isledrop
