#include <gtest/gtest.h>

#include "core/soundfilesmanage.h"
#include "menus/myads.h"
#include "platform/ads/local_ad_service.h"
#include "platform/animation/animator.h"
#include "player/playerhealth.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::MYADS;
using isledrop::playerhealth;

// "remy" down from its first tick with the lose screen up, the local ad service (loads in
// 0.5 s, videos of 2 s) and the revive offer. The first frame has run.
struct Revive {
  explicit Revive(float health = 0) {
    body.states = {{"idle", 1, true}, {"hurt", 0.5f, false}, {"Dead", 2, false}, {"save", 1, false}};
    animator.controller = &body;
    lose.setActive(false);
    h.health = health;
    h.Coffinscreen = &lose;
    service.loadDelay = 0.5f;
    service.videoSeconds = 2;
    w.scene().settings.ads = {"unit-interstitial", "unit-rewarded"};
    ads.losescreen = &lose;
    w.frames(1);
  }
  // The offer, then time for its load and video to run out.
  void offerAndWatch() {
    ads.CreateAndLoadRewardedAd();
    w.run(3);
  }

  gametest::GameWorld w;
  isledrop::soundfilesmanage& board = w.remyBoard();
  AnimatorController& body = w.scene().addAsset<AnimatorController>("body");
  SceneObject& lose = w.objectAt("UI/LoseScreen");
  Animator& animator = w.objectAt("remy").addComponent<Animator>();
  playerhealth& h = w.objectAt("remy").addComponent<playerhealth>();
  LocalAdService& service = w.object("Ads").addComponent<LocalAdService>();
  MYADS& ads = w.object("EndScreens").addComponent<MYADS>();
};

TEST(RewardedRevive, TheWatchedRewardClosesTheLoseScreenAndRestoresFullHealth) {
  for (const float health : {0.0f, 40.0f}) {  // alive or not, the reward revives all the same
    SCOPED_TRACE(health);
    Revive r(health);
    r.lose.setActive(true);
    r.offerAndWatch();
    ASSERT_TRUE(r.ads.rewardedAd);
    EXPECT_EQ(r.ads.rewardedAd->unitId(), "unit-rewarded");
    EXPECT_FALSE(r.lose.activeSelf());
    EXPECT_FLOAT_EQ(r.h.health, 100);
    EXPECT_EQ(r.animator.currentState(), "save");
    EXPECT_FALSE(r.h.isdeadnow || r.h.deadanimplayer);
    r.w.run(2);  // the next ticks find remy alive: no "Dead" again
    EXPECT_NE(r.animator.currentState(), "Dead");
    EXPECT_FALSE(r.lose.activeSelf());
  }
}

TEST(RewardedRevive, NoRewardLeavesThePlayerDeadBehindTheLoseScreen) {
  const struct {
    const char* name;
    std::function<void(Revive&)> meanwhile;
    int shows;
  } cases[] = {
      {"closed early", [](Revive& r) { r.service.closeEarly(); }, 1},
      {"no fill", [](Revive& r) { r.service.noFill(); }, 0},
      {"offline", [](Revive& r) { r.w.runtime.networkReachable = false; }, 0},
      {"no ad service", [](Revive& r) { r.service.setEnabled(false); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Revive r;
    ASSERT_TRUE(r.lose.activeSelf());
    c.meanwhile(r);
    r.offerAndWatch();
    EXPECT_EQ(r.service.shows, c.shows);
    EXPECT_TRUE(r.lose.activeSelf());
    EXPECT_FLOAT_EQ(r.h.health, 0);
    EXPECT_EQ(r.animator.currentState(), "Dead");
    EXPECT_TRUE(r.h.isdeadnow);
  }
}

TEST(RewardedRevive, AfterAnEarlyCloseAnotherOfferCanStillRevive) {
  Revive r;
  r.service.closeEarly();
  r.offerAndWatch();
  r.service.watchToTheEnd();
  r.offerAndWatch();
  EXPECT_EQ(r.service.shows, 2);
  EXPECT_FALSE(r.lose.activeSelf());
  EXPECT_FLOAT_EQ(r.h.health, 100);
}

TEST(RewardedRevive, OnlyTheLatestRequestIsShownAndRevives) {
  Revive r;
  r.ads.CreateAndLoadRewardedAd();
  r.w.run(0.2);
  r.ads.CreateAndLoadRewardedAd();  // replaces the first before it loads
  r.w.run(3);
  EXPECT_EQ(r.service.shows, 1);
  EXPECT_FLOAT_EQ(r.h.health, 100);
}

TEST(RewardedRevive, AnOfferWhoseScreenIsGoneBeforeTheRewardRevivesNobody) {
  Revive r;
  r.ads.CreateAndLoadRewardedAd();
  r.w.run(1);  // shown by now
  r.w.scene().destroy(r.ads.object());
  r.w.run(3);
  EXPECT_TRUE(r.lose.activeSelf());
  EXPECT_FLOAT_EQ(r.h.health, 0);
}

TEST(Interstitial, ShowsTheLatestRequestOnceItLoads) {
  Revive r(100);
  r.ads.RequestInterstitial();
  r.w.run(0.2);
  r.ads.RequestInterstitial();
  EXPECT_EQ(r.ads.interstitial->unitId(), "unit-interstitial");
  r.w.run(0.4);
  EXPECT_EQ(r.service.shows, 0);  // the first would have loaded by now
  r.w.run(0.2);
  EXPECT_EQ(r.service.shows, 1);
  EXPECT_EQ(r.ads.interstitial->state, AdState::Showing);
  r.w.run(3);
  EXPECT_EQ(r.service.shows, 1);
  EXPECT_FLOAT_EQ(r.h.health, 100);  // no reward from an interstitial
}

}  // namespace
