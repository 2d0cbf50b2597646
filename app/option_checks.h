#pragma once
// Checks for the command's numbers and texts, as CLI11 validators. CLI11's own range checks let
// NaN through (it fails no comparison), read "060" as octal and "-1" as the largest unsigned
// number; these take plain decimals only and say what was wrong with the value.
#include <cstdint>

#include <CLI/CLI.hpp>

namespace app {

// A finite decimal number, at least zero (or above zero when `zeroAllowed` is false): no NaN,
// no infinity, no hexadecimal.
CLI::Validator finiteNumber(bool zeroAllowed);
// A whole number from `min` to `max` in decimal digits, rewritten to its plain form (no sign,
// no leading zeros) for CLI11 to convert.
CLI::Validator wholeNumber(uint64_t min, uint64_t max);
// Valid UTF-8, as a trace field must be to become a key of the JSON lines.
CLI::Validator utf8Text();

}  // namespace app
