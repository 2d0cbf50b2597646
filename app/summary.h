#pragma once
// The end-of-run summary: rows of key and value (numbers, texts, lists, or one level of counts
// by key), printed as an aligned table (`--details`) or as one JSON object (`--json`), and the
// short outcome block printed by default.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Summary {
 public:
  // `unit` only decorates the table ("s", "x real time"); the JSON key should say it.
  void add(const std::string& key, nlohmann::ordered_json value, std::string unit = "");
  // A line of the outcome block: a label and its text, as shown.
  void addOutcome(std::string label, std::string text);

  const nlohmann::ordered_json& values() const { return values_; }
  std::string outcome() const;
  std::string table() const;
  std::string json() const { return values_.dump(); }

 private:
  nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
  std::vector<std::string> units_;  // in key order
  std::vector<std::pair<std::string, std::string>> outcome_;
};

// "male fighter" -> "male_fighter", "M4A1" -> "m4a1": summary keys are lower case, one word.
std::string keyOf(std::string_view name);

}  // namespace app
