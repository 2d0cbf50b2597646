/*
 * Formats floats in general notation, so 10000000 reads as 1e+07.
 */
#include "core/number_text.h"

#include <fmt/format.h>

namespace isledrop {

std::string generalNumber(float value) { return fmt::format("{:.7g}", value); }

}  // namespace isledrop
