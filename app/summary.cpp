#include "app/summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace app {

void Summary::add(const std::string& key, nlohmann::ordered_json value, std::string unit) {
  if (!values_.contains(key)) units_.push_back(std::move(unit));
  values_[key] = std::move(value);
}

std::string keyOf(std::string_view name) {
  std::string key;
  for (char c : name) key += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
  return key;
}

std::string Summary::table() const {
  size_t width = 0;
  for (const auto& [key, value] : values_.items()) width = std::max(width, key.size());
  std::string out;
  size_t i = 0;
  for (const auto& [key, value] : values_.items()) {
    std::string label = key;
    std::replace(label.begin(), label.end(), '_', ' ');
    std::string text = value.is_string()         ? value.get<std::string>()
                       : value.is_number_float() ? fmt::format("{:.2f}", value.get<double>())
                                                 : value.dump();
    const std::string& unit = units_[i++];
    out += fmt::format("  {:<{}}  {}{}{}\n", label, width, text, unit.empty() ? "" : " ", unit);
  }
  return out;
}

}  // namespace app
