#pragma once
// The advertising service of headless runs and tests. Its fields say how it answers, and an
// input script changes them through its operations: whether loads find an ad, how long they
// take, and whether a shown rewarded ad is watched to its reward or closed early. Without the
// network (Runtime::networkReachable) no load finds an ad. While
// enabled it is the runtime's ad service. Every answer comes from one of its timed routines,
// so it arrives on the main loop, in the scheduler's order, never inside the call that asked.
#include "platform/ads/ad_service.h"
#include "platform/core/component.h"

namespace engine {

class LocalAdService : public Component, public AdService {
 public:
  bool fill = true;           // loads find an ad; off: every load fails with no fill
  float loadDelay = 1;        // seconds from a load to its answer
  bool watchToReward = true;  // a shown rewarded ad is watched to its reward; off: closed early
  float videoSeconds = 5;     // how long a shown ad plays before it closes
  int shows = 0;              // ads shown full screen so far

  // For input scripts: how the next loads and shows are answered.
  void fillLoads() { fill = true; }
  void noFill() { fill = false; }
  void watchToTheEnd() { watchToReward = true; }
  void closeEarly() { watchToReward = false; }
  void setLoadDelay(float seconds) { loadDelay = seconds; }

  void initialize(std::function<void()> onInitialized) override;
  std::unique_ptr<Ad> createAd(AdFormat format, std::string unitId) override;
  void load(Ad& ad, const AdRequest& request) override;
  void show(Ad& ad) override;

  void onEnable() override;
  void onDisable() override;

 private:
  Routine ready(std::function<void()> onInitialized);
  // Fill, delays and watching count as they stood when the load or show was asked for; the
  // network as it stands when the answer comes.
  Routine answerLoad(Ref<Ad> ad, float delay);
  std::string whyUnfilled(const Ad& ad, bool filling) const;
  Routine play(Ref<Ad> ad, bool closedEarly, float length);
};

void registerLocalAdServiceTypes(TypeRegistry& registry);

}  // namespace engine
