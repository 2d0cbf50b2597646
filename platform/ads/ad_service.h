#pragma once
// The advertising service as the game sees it: full-screen ads made for a unit identifier,
// loaded with a request, shown once loaded, and the events they raise. A service delivers
// every event on the main loop and never inside the call that caused it, so a handler
// subscribed just after a load still hears its answer. LocalAdService stands in for the
// device's service in headless runs and tests; a device back end implements the same class.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded };

// Where an ad is in its life; the service moves it on.
enum class AdState { Created, Loading, Loaded, FailedToLoad, Showing, Closed };

// A default request: no targeting, no extras.
struct AdRequest {};

// What the loaded and closed events carry: nothing anyone reads.
struct AdEventArgs {};
// Why a load found no ad.
struct AdError {
  std::string message;
};
// What the player earned by watching a rewarded ad.
struct AdReward {
  std::string type;
  double amount = 0;
};

class Ad;
template <class Args>
using AdHandler = std::function<void(Ad& sender, const Args& e)>;

// One ad. Whoever requested it owns it; the service keeps only Refs, so an ad its owner has
// dropped (replaced by a newer request, say) raises nothing more.
class Ad : public Handled {
 public:
  Ad(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }

  AdState state = AdState::Created;  // moved on by the service
  // Handlers, called in the order they subscribed.
  std::vector<AdHandler<AdEventArgs>> onAdLoaded;
  std::vector<AdHandler<AdError>> onAdFailedToLoad;
  std::vector<AdHandler<AdReward>> onUserEarnedReward;  // rewarded ads only
  std::vector<AdHandler<AdEventArgs>> onAdClosed;

 private:
  AdFormat format_;
  std::string unitId_;
};

// Calls the event's handlers in order. A handler may drop the ad (a new request replaces it):
// the rest are then skipped, and a handler subscribed meanwhile waits for the next event.
template <class Args>
void raiseAdEvent(Ref<Ad> ad, std::vector<AdHandler<Args>> Ad::*event, const Args& args) {
  Ad* sender = ad.get();
  if (!sender) return;
  const std::vector<AdHandler<Args>> handlers = sender->*event;
  for (const AdHandler<Args>& handler : handlers) {
    sender = ad.get();
    if (!sender) return;
    handler(*sender, args);
  }
}

class AdService {
 public:
  virtual ~AdService() = default;
  // Once, before the first ad; `onInitialized` runs when the service is ready.
  virtual void initialize(std::function<void()> onInitialized) = 0;
  virtual std::unique_ptr<Ad> createAd(AdFormat format, std::string unitId) = 0;
  // Answers later with the ad's loaded or failed-to-load event.
  virtual void load(Ad& ad, const AdRequest& request) = 0;
  // Plays a loaded ad full screen; a rewarded one raises its reward when watched far enough,
  // and every shown ad raises closed at its end. An ad that is not loaded stays unshown.
  virtual void show(Ad& ad) = 0;
};

}  // namespace engine
