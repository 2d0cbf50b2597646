#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/third_person_camera.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "tests/support/game_world.h"
#include "weapons/recoil_scope_button.h"
#include "weapons/scopes.h"

namespace {

using namespace engine;
using isledrop::scopesandironsigh;
using S = scopesandironsigh;

// "sandi" with the ten sight models and the main camera.
struct Registered {
  Registered() { gametest::registerGameTypes(); }
};

struct Sights : Registered {
  gametest::GameWorld w;
  scopesandironsigh& sandi = w.object("sandi").addComponent<scopesandironsigh>();
  Camera& camera = w.object("Main Camera").addComponent<Camera>();
  isledrop::ThirdPersonCamera& view = camera.object().addComponent<isledrop::ThirdPersonCamera>();

  Sights() {
    camera.object().tag = "MainCamera";
    view.Maincamera = &camera;
    sandi.maincam = &camera.object();
    for (auto model : {&S::aks, &S::m4s, &S::m4cs, &S::sgs, &S::sns, &S::aksd, &S::m4sd, &S::m4csd, &S::sgsd, &S::snsd})
      sandi.*model = &w.object("model");
    camera.fieldOfView = 70;
    w.frames(1);
  }
  // The models shown, as their fields are named.
  std::vector<std::string> shown() {
    const std::pair<const char*, Ref<SceneObject> S::*> models[] = {
        {"aks", &S::aks},   {"m4s", &S::m4s},   {"m4cs", &S::m4cs},   {"sgs", &S::sgs},   {"sns", &S::sns},
        {"aksd", &S::aksd}, {"m4sd", &S::m4sd}, {"m4csd", &S::m4csd}, {"sgsd", &S::sgsd}, {"snsd", &S::snsd}};
    std::vector<std::string> out;
    for (const auto& [name, model] : models)
      if (const SceneObject* o = (sandi.*model).get(); o && o->activeSelf()) out.emplace_back(name);
    return out;
  }
};

TEST(Sights, EachWeaponShowsItsScopeOrIronSightAndSetsItsFieldOfView) {
  const struct {
    bool S::*held;
    bool S::*pickedUp;
    const char* scope;
    const char* ironSight;
    float scopeFov;
  } cases[] = {{&S::isak, &S::haspickedupakscope, "aks", "aksd", 50},
               {&S::issg, &S::haspickedupsgscope, "sgs", "sgsd", 30},
               {&S::issn, &S::haspickedupsnscope, "sns", "snsd", 10},
               {&S::ismfour, &S::haspickedupm4ascope, "m4s", "m4sd", 40},
               {&S::ism4ca, &S::haspickedupm4cscope, "m4cs", "m4csd", 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    Sights s;
    s.sandi.*c.held = true;
    s.sandi.scopeison = true;
    s.w.frames(1);
    EXPECT_EQ(s.shown(), std::vector<std::string>{c.ironSight});
    EXPECT_EQ(s.camera.fieldOfView, 60);
    s.sandi.*c.pickedUp = true;  // the scope loot, mid-view
    s.w.frames(1);
    EXPECT_EQ(s.shown(), std::vector<std::string>{c.scope});
    EXPECT_EQ(s.camera.fieldOfView, c.scopeFov);
  }
}

TEST(Sights, TheCameraIsLeftAloneWhileTheScopeViewIsOff) {
  Sights s;
  s.sandi.isak = s.sandi.haspickedupakscope = true;
  s.w.frames(1);
  EXPECT_EQ(s.shown(), std::vector<std::string>{"aks"});
  EXPECT_EQ(s.camera.fieldOfView, 70);
}

TEST(Sights, WithSeveralFlagsTheLastInFrameOrderDecides) {
  Sights s;
  s.sandi.isak = s.sandi.ism4ca = s.sandi.haspickedupakscope = true;
  s.sandi.scopeison = true;
  s.w.frames(1);
  EXPECT_EQ(s.shown(), std::vector<std::string>{"m4csd"});
  EXPECT_EQ(s.camera.fieldOfView, 60);
}

TEST(Sights, SelectionKeepsOnlyItsOwnFlag) {
  const struct {
    void (S::*select)();
    bool S::*kept;
  } cases[] = {
      {&S::ak, &S::isak}, {&S::sn, &S::issn}, {&S::sg, &S::issg}, {&S::m4a, &S::ismfour}, {&S::m4c, &S::ism4ca}};
  bool S::*const flags[] = {&S::isak, &S::ismfour, &S::ism4ca, &S::issg, &S::issn};
  for (const auto& c : cases) {
    Sights s;
    for (auto flag : flags) s.sandi.*flag = true;
    (s.sandi.*c.select)();
    for (auto flag : flags) EXPECT_EQ(s.sandi.*flag, flag == c.kept);
  }
}

TEST(Sights, MissingModelsAndCameraLeaveTheirStepsUndone) {
  Sights s;
  s.sandi.aksd = {};
  s.sandi.maincam = {};
  s.sandi.isak = s.sandi.scopeison = true;
  s.w.frames(1);
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(s.camera.fieldOfView, 70);
}

TEST(RecoilAndScopeButton, RecoilsAddUpAndStopReturnsToTheStartingAngles) {
  gametest::registerGameTypes();
  gametest::GameWorld w;
  SceneObject& element = w.object("Crosshair");
  element.transform().setLocalEulerAngles({0, 0, 10});
  const Quat start = element.transform().localRotation;
  auto& recoil = element.addComponent<isledrop::recoilandscopebtn>();
  recoil.upRecoil = {0, 0, 5};
  SceneObject& overlay = w.object("ScopeOverlay");
  overlay.setActive(false);
  recoil.scopecontainer = &overlay;
  w.frames(1);

  recoil.addrecoil();
  recoil.addrecoil();
  EXPECT_NEAR(element.transform().localEulerAngles().z, 20, 1e-4);
  recoil.stoprecoil();
  const Quat back = element.transform().localRotation;
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], start[i], 1e-6);

  recoil.scopeon();
  EXPECT_TRUE(overlay.activeSelf());
  recoil.scopeoff();
  EXPECT_FALSE(overlay.activeSelf());
}

}  // namespace
