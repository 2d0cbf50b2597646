/*
 * Checks when, and in what order, the local ad service answers loads and plays ads, counted in
 * frames of 0.1 s. AdWorld puts the service in a scene, hooks listeners to an ad and logs each
 * event with its frame. Tests load an ad, run frames, show it and compare the whole log, so an
 * early, missing or extra event fails. The test owns the ad, while the scene owns the service.
 */
#include "platform/ads/local_ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace {

using namespace engine;

// A scene with the local service on its own object, and a log of every event an ad raised,
// each with the time it arrived.
struct AdWorld {
  AdWorld() {
    // A static local, so the types are registered once however many worlds the tests make.
    [[maybe_unused]] static const bool registered = [] {
      registerLocalAdServiceTypes(types());
      return true;
    }();
    runtime.setScene(std::make_unique<Scene>(runtime, "ads"));
    service = &runtime.scene()->createObject("Ads").addComponent<LocalAdService>();
    // 0.5 s is 5 frames and 2 s is 20: an ad asked for at frame 0 loads at 5, and shown then it
    // ends at 25.
    service->loadDelay = 0.5f;
    service->videoSeconds = 2;
  }

  std::unique_ptr<Ad> listenedAd(AdFormat format, std::string unit = "unit") {
    std::unique_ptr<Ad> ad = service->createAd(format, std::move(unit));
    // The handlers hold `this`, so the world must outlive the ad and must not move. The tests
    // declare the ad after the world for that reason.
    ad->onAdLoaded.push_back([this](Ad&, const AdEventArgs&) { heard("loaded"); });
    ad->onAdFailedToLoad.push_back([this](Ad&, const AdError& e) { heard("failed: " + e.message); });
    ad->onUserEarnedReward.push_back([this](Ad&, const AdReward&) { heard("reward"); });
    ad->onAdClosed.push_back([this](Ad&, const AdEventArgs&) { heard("closed"); });
    return ad;
  }
  void heard(const std::string& what) { events.push_back(what + " @" + std::to_string(frame)); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the frame runs, so an event raised in the first frame reads @1.
      ++frame;
      runtime.frame(0.1f);
    }
  }

  Runtime runtime;
  LocalAdService* service = nullptr;
  std::vector<std::string> events;
  int frame = 0;  // frames of 0.1 s run so far
};

TEST(LocalAdService, AnswersLoadsAndPlaysShownAdsOnLaterFrames) {
  const struct {
    const char* name;
    AdFormat format;
    bool watchToReward;
    std::vector<std::string> events;
  } cases[] = {
      {"rewarded, watched", AdFormat::Rewarded, true, {"loaded @5", "reward @25", "closed @25"}},
      {"rewarded, closed early", AdFormat::Rewarded, false, {"loaded @5", "closed @6"}},
      {"interstitial", AdFormat::Interstitial, true, {"loaded @5", "closed @25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdWorld w;
    w.service->watchToReward = c.watchToReward;
    std::unique_ptr<Ad> ad = w.listenedAd(c.format);
    w.service->load(*ad, AdRequest{});
    EXPECT_TRUE(w.events.empty());  // never inside the call that asked
    w.frames(5);
    ASSERT_EQ(ad->state, AdState::Loaded);
    w.service->show(*ad);
    // Runs on to frame 30, past the last expected event at 25, so that a repeated or late one
    // would show in the log.
    w.frames(25);
    EXPECT_EQ(w.events, c.events);
    EXPECT_EQ(ad->state, AdState::Closed);
    EXPECT_EQ(w.service->shows, 1);
  }
}

TEST(LocalAdService, ALoadWithoutFillUnitOrNetworkFailsAndItsAdNeverShows) {
  const struct {
    bool fill;
    const char* unit;
    bool online;
    const char* failure;
  } cases[] = {{false, "unit", true, "failed: no fill @5"},
               {true, "", true, "failed: no ad unit @5"},
               {true, "unit", false, "failed: no network @5"}};
  // Each row breaks one condition only, and the failure arrives after the same 5 frames that a
  // successful load takes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    AdWorld w;
    w.service->fill = c.fill;
    w.runtime.networkReachable = c.online;
    std::unique_ptr<Ad> ad = w.listenedAd(AdFormat::Rewarded, c.unit);
    w.service->load(*ad, AdRequest{});
    w.frames(5);
    // Showing an ad that failed must do nothing, even over 30 frames, longer than the 20 of a
    // video.
    w.service->show(*ad);
    w.frames(30);
    EXPECT_EQ(w.events, std::vector<std::string>{c.failure});
    EXPECT_EQ(ad->state, AdState::FailedToLoad);
    EXPECT_EQ(w.service->shows, 0);
  }
}

TEST(LocalAdService, SettingsCountAsTheyStoodWhenTheLoadOrShowWasAsked) {
  AdWorld w;
  std::unique_ptr<Ad> ad = w.listenedAd(AdFormat::Rewarded);
  w.service->load(*ad, AdRequest{});
  // Had the load read its settings when it fell due, this would make it fail, and the 3 s delay
  // would move it to frame 30.
  w.service->noFill();  // too late for this load
  w.service->setLoadDelay(3);
  w.frames(5);
  w.service->show(*ad);
  w.service->closeEarly();  // too late for this show
  w.frames(20);
  EXPECT_EQ(w.events, (std::vector<std::string>{"loaded @5", "reward @25", "closed @25"}));
}

TEST(LocalAdService, AnAdDroppedByItsOwnerRaisesNothingMore) {
  AdWorld w;
  std::unique_ptr<Ad> ad = w.listenedAd(AdFormat::Rewarded);
  w.service->load(*ad, AdRequest{});
  // The load is still pending here, so the service has to notice that the ad is gone before it
  // answers.
  ad.reset();
  w.frames(10);
  EXPECT_TRUE(w.events.empty());

  // A handler that drops its own ad ends the event there.
  ad = w.listenedAd(AdFormat::Interstitial);
  // Put ahead of the logging handler, it destroys the ad and with it the very list being run. The
  // service must find that out before it goes on to the next handler, or "loaded" would be logged.
  ad->onAdLoaded.insert(ad->onAdLoaded.begin(), [&](Ad&, const AdEventArgs&) { ad.reset(); });
  w.service->load(*ad, AdRequest{});
  w.frames(10);
  EXPECT_TRUE(w.events.empty());
}

TEST(LocalAdService, IsTheRuntimesServiceWhileEnabled) {
  AdWorld w;
  EXPECT_EQ(w.runtime.ads, w.service);
  w.service->setEnabled(false);
  EXPECT_EQ(w.runtime.ads, nullptr);
  // Enabled again first, so that the null at the end comes from destroying the object and not from
  // the disable above.
  w.service->setEnabled(true);
  w.runtime.scene()->destroy(w.service->object());
  w.frames(1);
  EXPECT_EQ(w.runtime.ads, nullptr);
}

}  // namespace
