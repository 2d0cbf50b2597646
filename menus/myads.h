#pragma once
// The game's two ads: an interstitial shown as soon as it loads, and the rewarded video of the
// revive offer, whose reward closes the lose screen and brings "remy" back with full health.
// Each request makes a new ad for the scene's ad unit (settings.ads) and replaces the last.
#include <memory>

#include "platform/ads/ad_service.h"
#include "platform/core/component.h"

namespace isledrop {

class MYADS : public engine::Component {
 public:
  // Ads are not scene data: they live as long as this component, or until a new request.
  std::unique_ptr<engine::Ad> bannerView;       // never made: the game shows no banner
  std::unique_ptr<engine::Ad> interstitial;     // of the last RequestInterstitial
  std::unique_ptr<engine::Ad> rewardedAd;       // of the last CreateAndLoadRewardedAd
  engine::Ref<engine::SceneObject> remy;        // "remy", found at start: its health and animator revive
  engine::Ref<engine::SceneObject> losescreen;  // the lose screen, hidden by the revive

  void RequestInterstitial();
  void CreateAndLoadRewardedAd();

  // The service's events. The loaded handlers show the ad of the latest request.
  void Interstitial_OnAdLoaded(engine::Ad& sender, const engine::AdEventArgs& e);
  void RewardedAd_OnAdLoaded(engine::Ad& sender, const engine::AdEventArgs& e);
  // The revive.
  void RewardedAd_OnUserEarnedReward(engine::Ad& sender, const engine::AdReward& e);
  void RewardedAd_OnAdClosed(engine::Ad& sender, const engine::AdEventArgs& e);

  void start() override;

 private:
  // Reaches this component while it exists; an event after its end does nothing.
  template <class Args>
  engine::AdHandler<Args> handler(void (MYADS::*event)(engine::Ad&, const Args&));
  void show(engine::Ad* ad);
};

void registerMYADSTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
