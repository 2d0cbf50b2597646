// Ray casts, line casts and sphere overlaps: what they hit, what they skip, and that they
// allocate nothing once the caller's storage has grown.
#include <array>

#include "alloc_counter.h"
#include "physics_fixture.h"

namespace phystest {
namespace {

class Queries : public PhysicsTest {};

TEST_F(Queries, RayHitsTheNearestOfSeveralWhateverTheirOrder) {
  // Neither the first nor the last box added is the nearest, so an answer taken by order of
  // joining would fail. Near is 1 deep around z = 3, which puts its face at 2.5.
  box("Far", {0, 0, 9}, {1, 1, 1});
  box("Near", {0, 0, 3}, {1, 1, 1});
  box("Middle", {0, 0, 6}, {1, 1, 1});
  RayHit hit;
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name, "Near");
  EXPECT_EQ(hit.collider->shape(), ColliderShape::Box);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);

  // From the other side, against an unnormalised direction.
  ASSERT_TRUE(world().raycast({0, 0, 20}, {0, 0, -7}, hit));
  // Far's back face is at z = 9.5, so the distance from 20 is 10.5. It is measured in metres
  // whatever the direction's length: counted in multiples of the 7 long direction it would read
  // 1.5.
  EXPECT_EQ(hit.object->name, "Far");
  EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, 1, 1e-3f);

  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 1, 0}, hit));
  // A direction of zero length is answered as a miss, not as an error.
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(Queries, MaxDistanceAndLinecastStopShort) {
  // The near face is at 9.5, so the limits 9.4 and 9.6 below lie just short of it and just past
  // it.
  box("Wall", {0, 0, 10}, {1, 1, 1});
  RayHit hit;
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 9.4f));
  EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, 9.6f));
  EXPECT_FALSE(world().linecast({0, 0, 0}, {0, 0, 9.4f}, hit));
  ASSERT_TRUE(world().linecast({0, 0, 0}, {0, 0, 30}, hit));
  // A line cast reports metres from its start as a ray does, not the share of the line covered,
  // which would be about 0.32 here.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(Queries, LayerMaskSkipsMaskedLayers) {
  box("Near", {0, 0, 3}, {1, 1, 1}).object().layer = 3;
  box("Far", {0, 0, 6}, {1, 1, 1}).object().layer = 5;
  RayHit hit;
  // Bit n of the mask stands for layer n. With bit 3 cleared the ray goes through Near as if it
  // were not there.
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, kAllLayers & ~(1u << 3)));
  EXPECT_EQ(hit.object->name, "Far");
  // Only layer 0 is asked for, and neither box is on it.
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, 1u << 0));
  // With both layers let in, distance decides again.
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, (1u << 3) | (1u << 5)));
  EXPECT_EQ(hit.object->name, "Near");
}

TEST_F(Queries, TriggersAreSeenOnlyWhenAskedFor) {
  box("Zone", {0, 0, 3}, {1, 1, 1}, true);
  box("Wall", {0, 0, 6}, {1, 1, 1});
  struct Case {
    bool setting;
    TriggerQuery query;
    const char* expected;
  };
  // UseGlobal follows the scene's setting. Collide and Ignore are each paired with the setting
  // that says the opposite, so they pass only if the query's own choice wins.
  for (const Case& c : {Case{false, TriggerQuery::UseGlobal, "Wall"}, Case{true, TriggerQuery::UseGlobal, "Zone"},
                        Case{false, TriggerQuery::Collide, "Zone"}, Case{true, TriggerQuery::Ignore, "Wall"}}) {
    scene.settings.queriesHitTriggers = c.setting;
    RayHit hit;
    ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, kAllLayers, c.query));
    EXPECT_EQ(hit.object->name, c.expected) << "setting " << c.setting << ", query " << static_cast<int>(c.query);
    std::vector<Collider*> found;
    // The sphere lies wholly inside Zone and far from Wall, whose face is at 5.5. The count is
    // therefore 1 or 0 by the trigger rule alone, and it must agree with what the ray saw.
    world().overlapSphere({0, 0, 3}, 0.2f, found, kAllLayers, c.query);
    EXPECT_EQ(found.size(), std::string(c.expected) == "Zone" ? 1u : 0u);
  }
}

TEST_F(Queries, DisabledInactiveAndDestroyedCollidersAreNotHit) {
  BoxCollider& near = box("Near", {0, 0, 3}, {1, 1, 1});
  box("Far", {0, 0, 6}, {1, 1, 1});
  RayHit hit;
  // Gives the name of the first box hit, or "-" for a miss, so that a failure shows what was hit
  // instead.
  auto nearest = [&] { return world().raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.object->name : std::string("-"); };

  // No frame or sync runs between these changes and the rays: disabling, enabling and switching
  // the object's active state have to show in the very next query.
  near.setEnabled(false);
  EXPECT_EQ(nearest(), "Far");
  near.setEnabled(true);
  EXPECT_EQ(nearest(), "Near");
  near.object().setActive(false);
  EXPECT_EQ(nearest(), "Far");
  near.object().setActive(true);
  EXPECT_EQ(nearest(), "Near");
  scene.destroy(near.object());
  // Destruction, unlike the changes above, is given a frame before the ray looks again.
  frames(1);
  EXPECT_EQ(nearest(), "Far");
}

TEST_F(Queries, EachShapeIsHitWhereItsScaledSurfaceIs) {
  // Rays straight down onto one of each shape, each with its own placement and scale.
  auto& b = box("Box", {0, 0, 0}, {1, 1, 1});
  b.object().transform().localScale = {1, 3, 1};  // top at 1.5
  auto& s = sphere("Sphere", {10, 0, 0}, 0.5f);
  s.center = {0, 1, 0};  // top at 1.5
  auto& cap = make("Capsule", {20, 0, 0}).addComponent<CapsuleCollider>();
  cap.radius = 0.25f;
  cap.height = 1.0f;
  cap.object().transform().localScale = {2, 2, 2};  // radius 0.5, height 2: top at 1
  auto& mesh = make("Mesh", {30, 0.25f, 0}).addComponent<MeshCollider>();
  // A flat square at the object's own height, so its top is at 0.25. Both triangles are wound to
  // face up, towards the ray.
  mesh.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  mesh.triangles = {0, 2, 1, 0, 3, 2};
  // Terrain from x 40..44, z 0..4, rising 0.5 per column along +X.
  auto& terrain = make("Terrain", {40, 0, 0}).addComponent<TerrainCollider>();
  terrain.width = 4;
  terrain.length = 4;
  terrain.resolution = 3;
  // Three by three samples over 4 m stand 2 m apart, and each column is 1 * 0.5 higher than the
  // last. The ray at x = 41 is halfway up the first cell, at 0.25, and the one at x = 43 is
  // halfway from 0.5 to 1, at 0.75.
  terrain.heights = {0, 1, 2, 0, 1, 2, 0, 1, 2};
  terrain.heightScale = 0.5f;

  struct Case {
    const char* name;
    Vec3 from;
    ColliderShape shape;
    float top;
  };
  for (const Case& c :
       {Case{"Box", {0.3f, 5, 0.2f}, ColliderShape::Box, 1.5f}, Case{"Sphere", {10, 5, 0}, ColliderShape::Sphere, 1.5f},
        Case{"Capsule", {20, 5, 0}, ColliderShape::Capsule, 1.0f},
        Case{"Mesh", {30.5f, 5, 0.5f}, ColliderShape::Mesh, 0.25f},
        Case{"Terrain", {41, 5, 1}, ColliderShape::Terrain, 0.25f},
        Case{"Terrain", {43, 5, 3}, ColliderShape::Terrain, 0.75f}}) {
    RayHit hit;
    ASSERT_TRUE(world().raycast(c.from, {0, -1, 0}, hit)) << c.name;
    EXPECT_EQ(hit.object->name, c.name);
    EXPECT_EQ(hit.collider->shape(), c.shape) << c.name;
    EXPECT_NEAR(hit.point.y, c.top, 2e-3f) << c.name;
    // The terrain is the one sloping surface here: rising 0.5 in 2 m, its normal has a y of about
    // 0.97, well within the limit.
    EXPECT_GT(hit.normal.y, 0.8f) << c.name;
  }
  RayHit hit;
  ASSERT_TRUE(world().raycast({30.5f, 5, 0.5f}, {0, -1, 0}, hit));
  // A hit on a mesh names a triangle, so the index must not be negative.
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_FALSE(world().raycast({45, 5, 2}, {0, -1, 0}, hit)) << "past the terrain's far edge";
}

TEST_F(Queries, RayIntoABodyNamesTheChildColliderAndTheBody) {
  SceneObject& crate = make("Crate", {0, 0, 5});
  addBody(crate).useGravity = false;
  crate.addComponent<BoxCollider>();
  // The lid's place is local to the crate, so it stands at (0, 2, 5). The crate's own box ends
  // well below y = 2, and each ray can meet only one of the two.
  auto& lid = make("Lid", {0, 2, 0}, &crate).addComponent<SphereCollider>();
  lid.radius = 0.5f;
  RayHit hit;
  ASSERT_TRUE(world().raycast({0, 2, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &lid);
  // The lid has no body of its own; the hit names the body on its parent.
  EXPECT_EQ(hit.rigidbody, crate.getComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->object().name, "Crate");
}

TEST_F(Queries, QueriesFollowStaticCollidersMovedByCode) {
  BoxCollider& door = box("Door", {0, 0, 5}, {1, 1, 1});
  RayHit hit;
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit));
  door.object().transform().localPosition = {0, 10, 5};
  // Moves reach the world at the next step, or when synced.
  EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit));
  world().syncTransforms();
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, hit));
  door.object().transform().localPosition = {0, 0, 5};
  frames(1);
  EXPECT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Field edits are picked up too, even for a mesh that joined with nothing in it.
  door.size = {1, 1, 4};
  // With no vertices yet the mesh cannot be hit, but it has joined the world, and the edit that
  // fills it in later has to be noticed.
  auto& mesh = make("Mesh", {0, -1, 0}).addComponent<MeshCollider>();
  EXPECT_FALSE(world().raycast({0, 5, 0}, {0, -1, 0}, hit));
  mesh.vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}};
  mesh.triangles = {0, 2, 1};
  frames(1);
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Four deep around z = 5, the door now begins at 3.
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  ASSERT_TRUE(world().raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &mesh);
  // A new centre moves the shape even though its object stays where it is.
  door.center = {0, 0, 2};
  frames(1);
  ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The shape's middle moves from 5 to 7, so its face goes from 3 to 5.
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

TEST_F(Queries, QueriesFollowEveryChangeOfWhereAColliderStands) {
  // A 4 x 1 x 1 crate 5 ahead of the rays along +Z from x = 0, 1.5 and 10; a cart it may ride
  // on. Each case changes one thing, syncs, and reads the three rays' distances (-1: a miss).
  struct Case {
    const char* what;
    bool onCart;
    Vec3 cartAt;
    void (*change)(SceneObject& crate, SceneObject& cart);
    std::array<float, 3> distances;
  };
  const Case cases[] = {
      {"turned where it stands",
       false,
       {0, 0, 0},
       [](SceneObject& crate, SceneObject&) {
         // The 4 m side now lies along Z, from 3 to 7. The crate is only 1 wide across the rays,
         // so the one at x = 1.5 goes past.
         crate.transform().localRotation = glm::angleAxis(glm::radians(90.0f), kUp);
       },
       {3, -1, -1}},
      {"stretched where it stands",
       false,
       {0, 0, 0},
       [](SceneObject& crate, SceneObject&) {
         // Depth grows from 1 to 4 around z = 5, bringing the face to 3, while the width still
         // covers x = 1.5.
         crate.transform().localScale = {1, 1, 4};
       },
       {3, 3, -1}},
      {"its cart moved",
       true,
       {0, 0, 0},
       [](SceneObject&, SceneObject& cart) {
         // The crate's own local position is unchanged; it stands at x = 10 only through its
         // parent, and covers 8 to 12.
         cart.transform().localPosition = {10, 0, 0};
       },
       {-1, -1, 4.5f}},
      {"its cart stretched where it stands",
       true,
       {0, 0, 0},
       [](SceneObject&, SceneObject& cart) {
         // The parent's scale acts on the crate's place as well as its size: its centre goes from
         // 5 to 10 and its depth from 1 to 2, so the face is at 9.
         cart.transform().localScale = {1, 1, 2};
       },
       {9, 9, -1}},
      {"put on a cart elsewhere, keeping its local place",
       false,
       {10, 0, 0},
       [](SceneObject& crate, SceneObject& cart) { crate.setParent(&cart, false); },
       {-1, -1, 4.5f}},
      {"taken off its cart, keeping its local place",
       true,
       {10, 0, 0},
       [](SceneObject& crate, SceneObject&) { crate.setParent(nullptr, false); },
       {4.5f, 4.5f, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& cart = make("Cart", c.cartAt);
    SceneObject& crate = make("Crate", {0, 0, 5}, c.onCart ? &cart : nullptr);
    crate.addComponent<BoxCollider>().size = {4, 1, 1};
    // This sync settles the crate in its starting place. The second one then has to notice the
    // change by itself, rather than see the crate for the first time.
    world().syncTransforms();
    c.change(crate, cart);
    world().syncTransforms();
    const float xs[] = {0, 1.5f, 10};
    for (size_t i = 0; i < 3; ++i) {
      RayHit hit;
      const bool any = world().raycast({xs[i], 0, 0}, {0, 0, 1}, hit);
      // A negative distance in the table means a miss, so the hit is checked against its sign
      // before the distance is compared.
      EXPECT_EQ(any, c.distances[i] >= 0) << "ray at x = " << xs[i];
      if (any) {
        EXPECT_NEAR(hit.distance, c.distances[i], 1e-3f) << "ray at x = " << xs[i];
      }
    }
    // A crate still on the cart goes with it below. One that never rode, or was taken off, has to
    // be destroyed on its own, or it would stand in the way of the next case's rays.
    if (crate.parent() != &cart) scene.destroy(crate);
    scene.destroy(cart);  // and what rides on it
    frames(1);
  }
}

TEST_F(Queries, QueriesFollowBodiesMovedByCodeOnceSynced) {
  // A body put somewhere by code is found there after a sync, before any step, as a collider
  // without a body is: dynamic (teleported) and kinematic alike.
  for (const bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    SceneObject& crate = make("Crate", {0, 0, 5});
    Rigidbody& rb = addBody(crate);
    rb.useGravity = false;
    rb.isKinematic = kinematic;
    crate.addComponent<BoxCollider>();
    RayHit hit;
    // The crate is found before any frame has run: joining the world needs no step.
    ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The move is straight up, so the old lane at y = 0 must be empty and the new one at y = 10
    // must hold the crate. Checking both catches a shape left behind as well as one not moved.
    crate.transform().localPosition = {0, 10, 5};
    world().syncTransforms();
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, hit)) << "gone from where it was";
    ASSERT_TRUE(world().raycast({0, 10, 0}, {0, 0, 1}, hit)) << "found where it was put";
    EXPECT_EQ(hit.rigidbody, &rb);
    scene.destroy(crate);
    frames(1);
  }
}

TEST_F(Queries, ABatchGivesWhatEachRayGivesAlone) {
  // One lane along +Z per kind of target, x = 0, 3, 6, ...
  box("Box", {0, 0, 5}, {1, 1, 1});
  // Stands behind Box for the ray that starts at Box's centre: a ray does not hit the box it
  // starts in.
  box("FarBox", {0, 0, 9}, {1, 1, 1});
  sphere("Sphere", {3, 0, 5}, 0.5f);
  auto& capsule = make("Capsule", {6, 0, 5}).addComponent<CapsuleCollider>();
  capsule.radius = 0.3f;
  // The capsule reaches from y = -0.75 to 0.75 and its straight part only to 0.45, so the ray at y
  // = 0.5 meets the rounded cap.
  capsule.height = 1.5f;
  auto& mesh = make("Mesh", {9, 0, 5}).addComponent<MeshCollider>();
  // An upright square in the plane z = 5; the table has a ray from each side of it, and both must
  // hit.
  mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  auto& terrain = make("Terrain", {11, -1, 3}).addComponent<TerrainCollider>();
  terrain.width = 4;
  terrain.length = 4;
  terrain.resolution = 3;
  terrain.heights = {0, 1, 2, 0, 1, 2, 0, 1, 2};
  terrain.heightScale = 0.5f;
  SceneObject& crate = make("Crate", {15, 0, 5});
  addBody(crate).useGravity = false;
  crate.addComponent<BoxCollider>();
  // The lid's lowest point is at y = 0.6, clear of the crate's top at 0.5, so the rays at y = 1
  // and -0.2 each have one target.
  make("Lid", {0, 1, 0}, &crate).addComponent<SphereCollider>().radius = 0.4f;
  // A trigger with a solid box behind it: which of the two is hit shows how the ray treats
  // triggers.
  box("Zone", {18, 0, 3}, {1, 1, 1}, true);
  box("Behind", {18, 0, 6}, {1, 1, 1});
  box("Layered", {21, 0, 3}, {1, 1, 1}).object().layer = 3;
  box("Back", {21, 0, 6}, {1, 1, 1});

  struct Case {
    RayQuery ray;
    const char* expected;  // with the scene's queriesHitTriggers off; "-" for a miss
  };
  const Vec3 ahead{0, 0, 1};
  std::vector<Case> table = {
      {{{0, 0, 0}, ahead}, "Box"},
      {{{0, 0, 5}, ahead}, "FarBox"},  // starts inside Box
      {{{0, 0, 0}, ahead, 4}, "-"},    // stops short
      {{{0, 0, 0}, {0, 0, 0}}, "-"},   // no direction
      {{{3, 0.2f, 0}, {0, 0, 7}}, "Sphere"},
      {{{6, 0.5f, 0}, ahead}, "Capsule"},
      {{{6.35f, 0, 0}, ahead}, "-"},  // just past the capsule's side
      {{{9.5f, 0.5f, 0}, ahead}, "Mesh"},
      {{{9.5f, 0.5f, 10}, -ahead}, "Mesh"},  // from behind
      {{{12, 5, 4}, {0, -1, 0}}, "Terrain"},
      {{{14.5f, 5, 4}, {0, -1, 0}}, "Terrain"},
      {{{15, 1, 0}, ahead}, "Lid"},
      {{{15, -0.2f, 0}, ahead}, "Crate"},
      {{{18, 0, 0}, ahead}, "Behind"},
      {{{18, 0, 0}, ahead, kInfinity, kAllLayers, TriggerQuery::Collide}, "Zone"},
      {{{18, 0, 0}, ahead, kInfinity, kAllLayers, TriggerQuery::Ignore}, "Behind"},
      {{{21, 0, 0}, ahead}, "Layered"},
      {{{21, 0, 0}, ahead, kInfinity, ~(1u << 3)}, "Back"},
      {{{21, 0, 0}, ahead, kInfinity, 1u << 5}, "-"},
      {{{-5, 0, 0}, {0, 1, 0}}, "-"},
      {{{-5, 0.1f, 5}, {1, 0, 0}}, "Box"},  // along the lanes, through all of them
  };
  // And rays every which way through the lot, from a fixed seed.
  uint32_t seed = 12345;
  // Each call steps the seed, wrapping at 32 bits, and turns its upper 24 bits into a number from
  // 0 up to but not including 1. A float holds 24 bits exactly, so no rounding can reach 1, and
  // every run gets the same rays.
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 43; ++i) {
    // Braces fix the order of the next() calls from left to right. In a call with parentheses the
    // order would be left to the compiler, and the rays could differ between builds.
    const Vec3 from{-2 + 26 * next(), -1 + 3 * next(), -1 + 12 * next()};
    const Vec3 direction{next() - 0.5f, next() - 0.5f, next() - 0.5f};
    // No expected name: these rays are only compared between the single cast and the batch.
    table.push_back({{from, direction, 30 * next()}, nullptr});
  }

  for (const bool settingHitsTriggers : {false, true}) {
    // Both settings are run because rays with UseGlobal may hit something else once triggers
    // count. The names in the table hold for the first pass only.
    scene.settings.queriesHitTriggers = settingHitsTriggers;
    std::vector<RayHit> alone(table.size());
    std::vector<bool> hitAlone(table.size());
    size_t hitCount = 0;
    for (size_t i = 0; i < table.size(); ++i) {
      // The single casts are the reference that the batch is measured against.
      hitAlone[i] = world().raycast(table[i].ray.origin, table[i].ray.direction, alone[i], table[i].ray.maxDistance,
                                    table[i].ray.layerMask, table[i].ray.triggers);
      hitCount += hitAlone[i];
      if (!settingHitsTriggers && table[i].expected) {
        EXPECT_EQ(hitAlone[i] ? alone[i].object->name.str() : "-", table[i].expected) << "ray " << i;
      }
    }
    // The table has 21 written rays, 16 of them hits, and 43 random ones: 64 in all. More than 64
    // / 4 = 16 hits therefore needs at least one from the random rays.
    ASSERT_GT(hitCount, table.size() / 4) << "the random rays hit things too";
    // At least one miss is needed too, or the batch's handling of misses would go unchecked.
    ASSERT_LT(hitCount, table.size());

    // Enough copies of the table for the batch to be shared out among threads.
    constexpr size_t kCopies = 64;
    // 64 copies of 64 rays make 4096, laid end to end, so that ray i is row i % 64 of copy i / 64.
    std::vector<RayQuery> rays;
    for (size_t copy = 0; copy < kCopies; ++copy)
      for (const Case& c : table) rays.push_back(c.ray);
    std::vector<RayHit> hits(rays.size());
    // The batch returns the number of rays that hit, which must be the single casts' count once
    // per copy.
    EXPECT_EQ(world().raycastBatch(rays, hits), hitCount * kCopies);
    for (size_t i = 0; i < rays.size(); ++i) {
      const size_t at = i % table.size();
      const RayHit& a = alone[at];
      const RayHit& b = hits[i];
      SCOPED_TRACE("ray " + std::to_string(at) + ", copy " + std::to_string(i / table.size()));
      if (!hitAlone[at]) {
        // A null collider is how a miss is told apart in the results; the other fields are not
        // compared for it.
        EXPECT_EQ(b.collider, nullptr);
        continue;
      }
      EXPECT_EQ(b.collider, a.collider);
      EXPECT_EQ(b.object, a.object);
      EXPECT_EQ(b.rigidbody, a.rigidbody);
      EXPECT_EQ(b.triangleIndex, a.triangleIndex);
      // Bit for bit: the same steps on the same numbers, whichever thread ran them.
      EXPECT_EQ(b.distance, a.distance);
      EXPECT_EQ(b.point, a.point);
      EXPECT_EQ(b.normal, a.normal);
    }
  }

  std::vector<RayQuery> two(2);
  std::vector<RayHit> one(1);
  // Results go to the slot with the ray's own index, so fewer slots than rays is refused with an
  // exception.
  EXPECT_THROW(world().raycastBatch(two, one), std::invalid_argument);
  // No rays at all is a valid batch with no hits.
  EXPECT_EQ(world().raycastBatch({}, {}), 0u);
}

TEST_F(Queries, OverlapSphereFindsTouchingCollidersInJoinOrder) {
  // B joins before A although A is nearer and comes first by name, so neither sorting by distance
  // nor by name would give the expected order.
  auto& second = box("B", {2.9f, 0, 0}, {1, 1, 1});  // face at 2.4: inside a radius of 2.5
  auto& first = sphere("A", {0, 0, 1}, 0.5f);
  box("Outside", {3.2f, 0, 0}, {1, 1, 1});                   // face at 2.7
  auto& corner = box("Corner", {2.3f, 2.3f, 0}, {1, 1, 1});  // its AABB overlaps; the corner is 2.55 away
  corner.object().layer = 4;
  SceneObject& body = make("Body", {0, -2, 0});
  addBody(body).useGravity = false;
  auto& part = body.addComponent<SphereCollider>();

  std::vector<Collider*> found{&corner, &corner};  // stale entries are cleared
  EXPECT_EQ(world().overlapSphere({0, 0, 0}, 2.5f, found), 3u);
  EXPECT_EQ(found, (std::vector<Collider*>{&second, &first, &part}));
  // The mask now lets in the corner box alone, and it still is not found: its bounds overlap the
  // sphere but its shape does not.
  EXPECT_EQ(world().overlapSphere({0, 0, 0}, 2.5f, found, 1u << 4), 0u);
  EXPECT_TRUE(found.empty());
  // The same mask finds the box from its own centre, which shows that distance, not the layer,
  // kept it out above.
  EXPECT_EQ(world().overlapSphere({2.3f, 2.3f, 0}, 0.1f, found, 1u << 4), 1u);
}

TEST_F(Queries, QueriesAndMovesAllocateNothingOnceWarm) {
  floor();
  for (int i = 0; i < 20; ++i) box("Crate" + std::to_string(i), {static_cast<float>(i), 0.5f, 3}, {0.8f, 1, 0.8f});
  SceneObject& crate = make("Body", {0, 3, 0});
  addBody(crate);
  crate.addComponent<BoxCollider>();
  auto& mesh = make("Mesh", {0, 0, -5}).addComponent<MeshCollider>();
  mesh.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}};
  mesh.triangles = {0, 2, 1};
  CharacterController& cc = controller("Player", {-3, 0.1f, 0});
  frames(3);

  std::vector<Collider*> found;
  // The scene holds 24 colliders, so room for 64 means the list never has to grow while
  // allocations are counted.
  found.reserve(64);
  RayHit hit;
  auto queries = [&] {
    world().raycast({0, 5, 0}, {0, -1, 0}, hit);
    world().raycast({-5, 0.5f, 3}, {1, 0, 0}, hit);
    world().linecast({0, 5, -5}, {0, -5, -5}, hit);
    world().overlapSphere({5, 0.5f, 3}, 3, found);
    world().overlapSphere({0, 0, -5}, 1, found);
    cc.move({0.01f, -0.1f, 0});  // movers run every frame too
  };
  for (int i = 0; i < 10; ++i) queries();  // Bullet's pools and stacks and ours grow here
  // Counting starts only after the warm-up rounds and covers the same calls again. The checks come
  // after it, so whatever they allocate is not counted.
  startCountingAllocations();
  for (int i = 0; i < 10; ++i) queries();
  EXPECT_EQ(stopCountingAllocations(), 0);
  // The list holds the last overlap, the one around the mesh. An empty list would mean that the
  // rounds counted had found nothing there, and the zero above would prove little.
  EXPECT_GT(found.size(), 0u);
}

}  // namespace
}  // namespace phystest
