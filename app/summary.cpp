/*
 * Collects the rows of a run's summary and lays them out as text. Rows sit in an ordered JSON
 * object, with their units in a parallel vector that table() walks in step, so both must grow
 * together. text() turns a value into its printed form, and aligned() pads labels for the outcome
 * block and for the nested counts.
 */
#include "app/summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace app {
namespace {

// Texts as they are, numbers as JSON writes them (shortest), lists as a sequence.
std::string text(const nlohmann::ordered_json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "-";
  if (value.is_number_float()) return fmt::format("{}", value.get<double>());  // 20, not 20.0
  if (!value.is_array()) return value.dump();
  std::string out;
  // Recursion prints the elements by the same rules, so a list of "a" and 2.0 comes out as "a >
  // 2".
  for (const auto& element : value) out += (out.empty() ? "" : " > ") + text(element);
  return out.empty() ? "none" : out;
}

std::string aligned(const std::vector<std::pair<std::string, std::string>>& rows, std::string_view indent) {
  // The longest label sets the column: with "hits" and "shots" the width is 5, so "hits" gets one
  // space of padding before the two-space gap.
  size_t width = 0;
  for (const auto& [label, value] : rows) width = std::max(width, label.size());
  std::string out;
  for (const auto& [label, value] : rows) out += fmt::format("{}{:<{}}  {}\n", indent, label, width, value);
  return out;
}

}  // namespace

void Summary::add(const std::string& key, nlohmann::ordered_json value, std::string unit) {
  // Adding a key again replaces its value in place and keeps the first unit. Pushing a second unit
  // would shift the units of the rows after it.
  if (!values_.contains(key)) units_.push_back(std::move(unit));
  values_[key] = std::move(value);
}

void Summary::addOutcome(std::string label, std::string text) {
  outcome_.emplace_back(std::move(label), std::move(text));
}

std::string keyOf(std::string_view name) {
  std::string key;
  // The cast matters because isalnum is undefined for negative char values, which bytes outside
  // ASCII can be.
  for (char c : name) key += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
  return key;
}

std::string Summary::outcome() const { return aligned(outcome_, "  "); }

// Counts by key go one to a line under their row, so the table stays two columns wide.
std::string Summary::table() const {
  size_t width = 0;
  for (const auto& [key, value] : values_.items()) width = std::max(width, key.size());
  std::string out;
  size_t i = 0;
  for (const auto& [key, value] : values_.items()) {
    std::string label = key;
    std::replace(label.begin(), label.end(), '_', ' ');
    // Advanced before the branch below, so a row of counts uses up its unit too, though it prints
    // none.
    const std::string& unit = units_[i++];
    if (!value.is_object()) {
      out += fmt::format("  {:<{}}  {}{}\n", label, width, text(value), unit.empty() ? "" : " " + unit);
      continue;
    }
    out += value.empty() ? fmt::format("  {:<{}}  none\n", label, width) : fmt::format("  {}\n", label);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [entry, n] : value.items()) entries.emplace_back(entry, text(n));
    out += aligned(entries, "      ");
  }
  return out;
}

}  // namespace app
