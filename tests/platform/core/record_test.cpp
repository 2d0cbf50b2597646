/*
 * Checks that a plain struct registered as a record can be a component field, alone or in a
 * vector, and that cloning and JSON output reach the references inside it. registerRoute fills the
 * shared type registry, and both tests call it first, since cloning, writing JSON and the
 * duplicate check depend on those entries.
 */
#include <gtest/gtest.h>

#include "core_types.h"
#include "platform/core/field_json.h"

namespace coretest {
namespace {

// A plain value record, held alone and in a list.
struct Waypoint {
  std::string label;
  Ref<SceneObject> at;
  float wait = 0;
};

class Route : public Component {
 public:
  Waypoint home;
  std::vector<Waypoint> stops;
};

struct Unregistered {
  int x = 0;
};
class Broken : public Component {
 public:
  Unregistered value;
};

void registerRoute() {
  // The static makes this run once per process however many tests call it; a second
  // record<Waypoint> would throw std::logic_error. Waypoint goes in ahead of Route, whose fields
  // hold it.
  [[maybe_unused]] static const bool registered = [] {
    types()
        .record<Waypoint>("Waypoint")
        .field("label", &Waypoint::label)
        .field("at", &Waypoint::at)
        .field("wait", &Waypoint::wait);
    types().add<Route>("Route").field("home", &Route::home).field("stops", &Route::stops);
    return true;
  }();
}

TEST(Records, CloneCopiesThemAndRemapsTheReferencesInside) {
  World w;
  registerRoute();
  SceneObject& outside = w.scene().createObject("Town");
  SceneObject& patrol = w.scene().createTemplate("Patrol");
  SceneObject& post = w.scene().createObject("Post", &patrol);
  Route& r = patrol.addComponent<Route>();
  r.home = {"base", &post, 2};
  // Post is a child of the template and Town is not, so a clone must point its post references at
  // its own Post and leave the town one alone.
  r.stops = {{"town", &outside, 1}, {"post", &post, 3}};

  SceneObject& copy = w.scene().instantiate(patrol);
  const Route& c = *copy.getComponent<Route>();
  SceneObject* copiedPost = copy.findChild("Post");
  EXPECT_EQ(c.home.label, "base");
  EXPECT_EQ(c.home.at.get(), copiedPost);
  EXPECT_EQ(c.home.wait, 2);
  ASSERT_EQ(c.stops.size(), 2u);
  EXPECT_EQ(c.stops[0].at.get(), &outside);
  EXPECT_EQ(c.stops[1].at.get(), copiedPost);
  EXPECT_EQ(r.stops[1].at.get(), &post) << "the template keeps its own";

  const nlohmann::json j = componentFieldsToJson(c);
  EXPECT_EQ(j["home"], (nlohmann::json{{"label", "base"}, {"at", "Patrol/Post"}, {"wait", 2.0}}));
  EXPECT_EQ(j["stops"][0]["at"], "Town");
}

TEST(Records, MustBeRegisteredOnceBeforeAComponentHoldsThem) {
  World w;
  registerRoute();
  EXPECT_THROW(types().add<Broken>("Broken").field("value", &Broken::value), std::logic_error);
  EXPECT_THROW(types().record<Waypoint>("Waypoint"), std::logic_error);
}

}  // namespace
}  // namespace coretest
