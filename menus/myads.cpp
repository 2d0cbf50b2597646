/*
 * Chains the service's events so that one request leads to a shown ad without further calls: the
 * request creates and loads it, the loaded event shows it, and the reward event of a rewarded ad
 * revives the player. The component owns its ads, while their handlers reach back through a Ref,
 * so neither side has to outlive the other.
 */
#include "menus/myads.h"

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "player/playerhealth.h"

namespace isledrop {

namespace {

constexpr float kFullHealth = 100;

// Returns null after a warning that names what was asked for; the caller must then stop before it
// creates an ad.
engine::AdService* serviceOf(engine::Runtime& runtime, const char* what) {
  if (!runtime.ads) engine::log().warn("no advertising service: no {}", what);
  return runtime.ads;
}

}  // namespace

// `Args` follows from the member's signature, `AdEventArgs` for loaded and closed and `AdReward`
// for the reward, so one binder serves all the events subscribed here.
template <class Args>
engine::AdHandler<Args> MYADS::handler(void (MYADS::*event)(engine::Ad&, const Args&)) {
  return [self = engine::Ref<MYADS>(this), event](engine::Ad& sender, const Args& e) {
    if (MYADS* ads = self.get()) (ads->*event)(sender, e);
  };
}

void MYADS::start() {
  // A missing service passes without a warning here, since the requests give one. The ready
  // callback is empty: nothing in this component waits for it.
  if (engine::AdService* service = runtime().ads) service->initialize([] {});
  remy = scene().find("remy");
}

void MYADS::RequestInterstitial() {
  engine::AdService* service = serviceOf(runtime(), "interstitial");
  if (!service) return;
  interstitial = service->createAd(engine::AdFormat::Interstitial, scene().settings.ads.interstitial);
  service->load(*interstitial, engine::AdRequest{});
  // Subscribing after the load relies on the service never answering inside the call. The rewarded
  // request subscribes first and doesn't depend on that.
  interstitial->onAdLoaded.push_back(handler(&MYADS::Interstitial_OnAdLoaded));
}

void MYADS::CreateAndLoadRewardedAd() {
  engine::AdService* service = serviceOf(runtime(), "rewarded ad");
  if (!service) return;
  rewardedAd = service->createAd(engine::AdFormat::Rewarded, scene().settings.ads.rewarded);
  rewardedAd->onAdLoaded.push_back(handler(&MYADS::RewardedAd_OnAdLoaded));
  rewardedAd->onUserEarnedReward.push_back(handler(&MYADS::RewardedAd_OnUserEarnedReward));
  rewardedAd->onAdClosed.push_back(handler(&MYADS::RewardedAd_OnAdClosed));
  service->load(*rewardedAd, engine::AdRequest{});
}

void MYADS::show(engine::Ad* ad) {
  // The service is looked up again because it may have been disabled between the load and its
  // answer.
  engine::AdService* service = runtime().ads;
  if (ad && service) service->show(*ad);
}

void MYADS::Interstitial_OnAdLoaded(engine::Ad& /*sender*/, const engine::AdEventArgs& /*e*/) {
  show(interstitial.get());
}

void MYADS::RewardedAd_OnAdLoaded(engine::Ad& /*sender*/, const engine::AdEventArgs& /*e*/) { show(rewardedAd.get()); }

// Whether or not the player is dead: the reward always revives.
void MYADS::RewardedAd_OnUserEarnedReward(engine::Ad& /*sender*/, const engine::AdReward& /*e*/) {
  engine::setActive(losescreen, false);
  // Health and animator are looked up separately, so either can be missing and the other still
  // revives. Health is already 100 when `watchedvideo` runs.
  playerhealth* health = engine::componentOn<playerhealth>(remy);
  if (health) health->health = kFullHealth;
  if (auto* animator = engine::componentOn<engine::Animator>(remy)) animator->play("save");
  if (health) health->watchedvideo();
}

// Closed before the reward, the lose screen stays up: the player can ask for another.
void MYADS::RewardedAd_OnAdClosed(engine::Ad& /*sender*/, const engine::AdEventArgs& /*e*/) {}

void registerMYADSTypes(engine::TypeRegistry& registry) {
  registry.add<MYADS>("MYADS")
      .field("remy", &MYADS::remy, "\"remy\", found at start: its health and animator revive")
      .field("losescreen", &MYADS::losescreen, "the lose screen, hidden by the revive")
      .op("RequestInterstitial", &MYADS::RequestInterstitial)
      .op("CreateAndLoadRewardedAd", &MYADS::CreateAndLoadRewardedAd);
}

}  // namespace isledrop
