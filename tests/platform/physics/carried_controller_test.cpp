// One character controller through the phases of a sky drop: carried by a moving parent,
// released to the roots, falling by its own moves while code pushes its object forward, and
// standing on the ground. Each trigger volume on the way hears it come in once, nothing while
// it stays, and once as it leaves, with the tag of what came in.
#include <algorithm>

#include "physics_fixture.h"

namespace phystest {
namespace {

// Trigger contacts as "<self> enter|exit <other> <other's tag>".
class TagLog : public Component {
 public:
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }

 private:
  void note(const char* what, const Collider& other) {
    lines().push_back(object().name + " " + what + " " + other.object().name + " " + other.tag());
  }
};

class CarriedController : public PhysicsTest {
 protected:
  CarriedController() {
    if (!types().find("TagLog")) types().add<TagLog>("TagLog");
    TagLog::lines().clear();
    floor(40);
    rider.tag = "Player";
    canopy.addComponent<SphereCollider>().isTrigger = true;
    canopy.addComponent<TagLog>();
    zone("Hangar", {5, 30, 0}, {2, 4, 4}, "Hangar");
    zone("High", {12, 15, 0}, {30, 6, 30}, "Sky");
    zone("Low", {12, 1.5f, 0}, {30, 3, 30}, "player");
  }

  void zone(const std::string& name, Vec3 at, Vec3 size, const std::string& tag) {
    BoxCollider& b = box(name, at, size, true);
    b.object().tag = tag;
    b.object().addComponent<TagLog>();
  }
  size_t count(const std::string& line) const {
    const auto& l = TagLog::lines();
    return static_cast<size_t>(std::count(l.begin(), l.end(), line));
  }

  SceneObject& plane = make("Plane", {0, 30, 0});
  CharacterController& cc = [this]() -> CharacterController& {
    SceneObject& o = make("Rider", {0, 0, 0}, &plane);
    return o.addComponent<CharacterController>();
  }();
  SceneObject& rider = cc.object();
  SceneObject& canopy = make("Canopy", {0, 2, 0}, &rider);
};

TEST_F(CarriedController, MeetsEachVolumeOnceInEveryPhaseWithItsTag) {
  // Riding: only the parent moves; the controller goes with it through the hangar.
  for (int i = 0; i < 20; ++i) {
    plane.transform().translate({0.5f, 0, 0});
    frames(1);
  }
  EXPECT_NEAR(rider.transform().position().x, 10, 1e-4f);
  EXPECT_EQ(count("Hangar enter Rider Player"), 1u);
  EXPECT_EQ(count("Hangar exit Rider Player"), 1u);

  // Released: the plane flies on alone.
  plane.releaseChildren();
  plane.transform().translate({50, 0, 0});
  frames(1);
  EXPECT_NEAR(rider.transform().position().x, 10, 1e-4f);
  EXPECT_EQ(rider.parent(), nullptr);

  // Falling by its own moves, pushed forward by direct writes as well, into the high volume.
  auto fall = [&](int n) {
    for (int i = 0; i < n; ++i) {
      cc.move({0, -0.3f, 0});
      rider.transform().translate({0, 0, 0.05f});
      frames(1);
    }
  };
  fall(50);  // from 30 to 15: rider and canopy well inside the volume, for several frames
  EXPECT_EQ(count("High enter Rider Player"), 1u);
  EXPECT_EQ(count("High enter Canopy Untagged"), 1u) << "a volume carried by the rider meets other volumes";
  EXPECT_EQ(count("High exit Rider Player"), 0u) << "staying in is no new entry and no exit";
  fall(30);  // down to 6: both out below
  EXPECT_EQ(count("High exit Rider Player"), 1u);
  EXPECT_EQ(count("High exit Canopy Untagged"), 1u);

  // Landing inside the low volume and standing there.
  fall(40);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(rider.transform().position().y - 1, cc.skinWidth, 0.02f);
  EXPECT_EQ(count("Low enter Rider Player"), 1u);
  EXPECT_EQ(count("Canopy enter Low player"), 1u) << "each side hears the other's tag";
  fall(20);
  EXPECT_EQ(count("Low enter Rider Player"), 1u);
  EXPECT_EQ(count("Low exit Rider Player"), 0u);
  for (const std::string& line : TagLog::lines())
    EXPECT_EQ(line.find("Canopy enter Rider"), std::string::npos) << "a controller never meets what it carries";
}

}  // namespace
}  // namespace phystest
