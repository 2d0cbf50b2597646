/*
 * Builds CLI11 validators for option values; each returns an empty string to accept a value and a
 * message to refuse it. Numbers go through std::from_chars, which ignores the locale and takes no
 * leading space or plus sign, and the whole text must be used up, so "5s" is refused.
 */
#include "app/option_checks.h"

#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {
namespace {

// A value as it can be shown in a message: invalid UTF-8 and control characters escaped.
std::string shown(const std::string& value) {
  return nlohmann::json(value).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

CLI::Validator finiteNumber(bool zeroAllowed) {
  return CLI::Validator(
      [zeroAllowed](std::string& given) -> std::string {
        double value = 0;
        const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), value);
        if (error != std::errc() || end != given.data() + given.size() || !std::isfinite(value))
          return fmt::format("{} is not a finite decimal number", shown(given));
        // The text has parsed as a number by now, so it goes into the message unescaped. "-0"
        // equals zero and passes only where zero is allowed.
        if (value < 0 || (value == 0 && !zeroAllowed))
          return fmt::format("{} is not {}", given, zeroAllowed ? "zero or more" : "above zero");
        return {};
      },
      zeroAllowed ? "NONNEGATIVE" : "POSITIVE");
}

CLI::Validator wholeNumber(uint64_t min, uint64_t max) {
  return CLI::Validator(
      [min, max](std::string& given) -> std::string {
        uint64_t value = 0;
        const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), value);
        if (error != std::errc() || end != given.data() + given.size() || value < min || value > max)
          return fmt::format("{} is not a whole number from {} to {}", shown(given), min, max);
        // "060" parses as 60 and goes back as "60", which CLI11 can't take for octal.
        given = std::to_string(value);
        return {};
      },
      fmt::format("in [{} - {}]", min, max));
}

CLI::Validator utf8Text() {
  return CLI::Validator(
      [](std::string& given) -> std::string {
        try {
          (void)nlohmann::json(given).dump();  // the JSON writer is what would refuse it later
        } catch (const nlohmann::json::type_error&) {
          // shown() replaces the bad bytes, so building the message can't throw the same error
          // again.
          return shown(given) + " is not valid UTF-8";
        }
        return {};
      },
      "");
}

}  // namespace app
