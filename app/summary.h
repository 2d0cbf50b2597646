#pragma once
// The end-of-run summary: rows of key and value, printed as an aligned table or as one JSON
// object. The scene adds its own rows through summary providers.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace app {

class Summary {
 public:
  // `unit` only decorates the table ("m", "x real time"); the JSON key should say it.
  void add(const std::string& key, nlohmann::ordered_json value, std::string unit = "");
  const nlohmann::ordered_json& values() const { return values_; }
  std::string table() const;
  std::string json() const { return values_.dump(); }

 private:
  nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
  std::vector<std::string> units_;  // in key order
};

// "male fighter" -> "male_fighter", "M4A1" -> "m4a1": summary keys are lower case, one word.
std::string keyOf(std::string_view name);

// Every T in the scene's world, in hierarchy order; with `includeInactive` also those on hidden
// objects (a weapon put away still has its ammunition).
template <class T>
std::vector<T*> allOf(const engine::Scene& scene, bool includeInactive = false) {
  std::vector<T*> out;
  for (size_t i = 0; i < scene.rootCount(); ++i)
    for (T* t : scene.root(i).getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

// Looks for the components it knows in the scene at the end of a run and adds their rows.
using SummaryProvider = void (*)(const engine::Scene& scene, Summary& summary);

}  // namespace app
