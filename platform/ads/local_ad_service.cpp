/*
 * Plays the part of an ad service with timed routines: an accepted load or show changes the ad's
 * state at once, and its outcome follows from a routine. An ad goes from Created through Loading
 * and Loaded to Showing and Closed, or to FailedToLoad, from where it can be loaded again. The
 * routines hold a Ref across each wait and look the ad up afterwards, because its owner may have
 * dropped it meanwhile.
 */
#include "platform/ads/local_ad_service.h"

#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace engine {

namespace {
const AdReward kReward{"reward", 1};  // what every watched rewarded ad pays
}

void LocalAdService::onEnable() { runtime().ads = this; }

void LocalAdService::onDisable() {
  // Another service may have taken the slot since this one was enabled; clearing it
  // unconditionally would remove that one.
  if (runtime().ads == this) runtime().ads = nullptr;
}

void LocalAdService::initialize(std::function<void()> onInitialized) { startRoutine(ready(std::move(onInitialized))); }

Routine LocalAdService::ready(std::function<void()> onInitialized) {
  co_await nextFrame();
  if (onInitialized) onInitialized();
}

std::unique_ptr<Ad> LocalAdService::createAd(AdFormat format, std::string unitId) {
  return std::make_unique<Ad>(format, std::move(unitId));
}

void LocalAdService::load(Ad& ad, const AdRequest& /*request*/) {
  // Showing and Closed are refused too: an ad that has been shown can't be loaded again, so
  // another showing needs a new ad.
  if (ad.state != AdState::Created && ad.state != AdState::FailedToLoad) {
    log().warn("ad unit '{}': already loaded or loading", ad.unitId());
    return;
  }
  ad.state = AdState::Loading;
  startRoutine(answerLoad(&ad, loadDelay));
}

// Empty when the load finds an ad.
std::string LocalAdService::whyUnfilled(const Ad& ad, bool filling) const {
  // The first reason found wins: with neither a unit nor a network, the answer is "no ad unit".
  if (ad.unitId().empty()) return "no ad unit";
  if (!runtime().networkReachable) return "no network";
  if (!filling) return "no fill";
  return {};
}

Routine LocalAdService::answerLoad(Ref<Ad> ad, float delay) {
  // Taken ahead of the wait, so a `noFill` during the delay leaves this load's answer as it was.
  const bool filling = fill;
  co_await seconds(delay);
  Ad* loading = ad.get();
  if (!loading) co_return;  // its owner dropped it meanwhile
  const AdError error{whyUnfilled(*loading, filling)};
  if (error.message.empty()) {
    // The state must change before the event, because a loaded handler may call `show` at once and
    // `show` refuses an ad that is not Loaded.
    loading->state = AdState::Loaded;
    raiseAdEvent(ad, &Ad::onAdLoaded, AdEventArgs{});
    co_return;
  }
  loading->state = AdState::FailedToLoad;
  log().info("ad unit '{}': {}", loading->unitId(), error.message);
  raiseAdEvent(ad, &Ad::onAdFailedToLoad, error);
}

void LocalAdService::show(Ad& ad) {
  if (ad.state != AdState::Loaded) {
    log().warn("ad unit '{}': not loaded, not shown", ad.unitId());
    return;
  }
  ad.state = AdState::Showing;
  ++shows;
  // Only a rewarded ad can close early; an interstitial runs its full length whatever
  // `watchToReward` says.
  startRoutine(play(&ad, ad.format() == AdFormat::Rewarded && !watchToReward, videoSeconds));
}

Routine LocalAdService::play(Ref<Ad> ad, bool closedEarly, float length) {
  if (closedEarly) {
    co_await nextFrame();
  } else {
    // With the default 5 seconds, the reward and then the closed event both come after that wait;
    // an early close raises only closed, after one frame.
    co_await seconds(length);
    if (Ad* shown = ad.get(); shown && shown->format() == AdFormat::Rewarded)
      raiseAdEvent(ad, &Ad::onUserEarnedReward, kReward);
  }
  // Looked up once more, since the reward handler may have dropped the ad by requesting a new one.
  if (Ad* shown = ad.get()) shown->state = AdState::Closed;
  raiseAdEvent(ad, &Ad::onAdClosed, AdEventArgs{});
}

void registerLocalAdServiceTypes(TypeRegistry& registry) {
  registry.add<LocalAdService>("LocalAdService")
      .field("fill", &LocalAdService::fill, "loads find an ad; off: every load fails with no fill")
      .field("loadDelay", &LocalAdService::loadDelay, "seconds from a load to its answer")
      .field("watchToReward", &LocalAdService::watchToReward,
             "a shown rewarded ad is watched to its reward; off: closed early")
      .field("videoSeconds", &LocalAdService::videoSeconds, "how long a shown ad plays before it closes")
      .field("shows", &LocalAdService::shows, "ads shown full screen so far")
      .op("fillLoads", &LocalAdService::fillLoads)
      .op("noFill", &LocalAdService::noFill)
      .op("watchToTheEnd", &LocalAdService::watchToTheEnd)
      .op("closeEarly", &LocalAdService::closeEarly)
      .op("setLoadDelay", &LocalAdService::setLoadDelay);
}

}  // namespace engine
