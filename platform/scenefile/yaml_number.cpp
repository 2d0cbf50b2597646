#include "platform/scenefile/yaml_number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine::yaml {

namespace {

// The text of a plain scalar without a leading '+', which from_chars does not take.
std::string_view plainText(const Node& n) {
  if (!n.isScalar() || n.quoted()) return {};
  std::string_view s = n.text();
  if (s.starts_with('+')) s.remove_prefix(1);
  return s;
}

bool spellsNonFinite(std::string_view s) {
  if (s.starts_with('-')) s.remove_prefix(1);
  if (s.starts_with('.')) s.remove_prefix(1);  // YAML's .inf and .nan
  std::string lower(s);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "inf" || lower == "infinity" || lower == "nan";
}

}  // namespace

NumberFault toNumber(const Node& n, double& out) {
  const std::string_view s = plainText(n);
  if (s.empty()) return NumberFault::NotANumber;
  if (spellsNonFinite(s)) return NumberFault::NotFinite;
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (end != s.data() + s.size()) return NumberFault::NotANumber;
  if (ec == std::errc::result_out_of_range) {
    // Past the top it is an overflow; below the bottom it is a value too near 0 to hold,
    // which reads as the nearest there is.
    value = std::strtod(std::string(s).c_str(), nullptr);
    if (std::isinf(value)) return NumberFault::OutOfRange;
  } else if (ec != std::errc()) {
    return NumberFault::NotANumber;
  }
  out = value;
  return NumberFault::None;
}

NumberFault toNumber(const Node& n, float& out) {
  double value = 0;
  if (const NumberFault fault = toNumber(n, value); fault != NumberFault::None) return fault;
  if (std::fabs(value) > std::numeric_limits<float>::max()) return NumberFault::OutOfRange;
  out = static_cast<float>(value);
  return NumberFault::None;
}

NumberFault toNumber(const Node& n, int& out) {
  const std::string_view s = plainText(n);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || end != s.data() + s.size()) return NumberFault::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberFault::OutOfRange;
  if (ec != std::errc()) return NumberFault::NotANumber;
  out = value;
  return NumberFault::None;
}

}  // namespace engine::yaml
