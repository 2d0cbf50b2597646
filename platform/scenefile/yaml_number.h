#pragma once
// Plain YAML scalars read as numbers: one reading for the scene reader and the input script,
// so that both refuse the same things (texts, NaN, infinity, values past the C++ type).
#include "platform/scenefile/yaml_document.h"

namespace engine::yaml {

enum class NumberFault {
  None,
  NotANumber,  // anything but a plain scalar spelling a number (a quoted "1" is a text)
  NotFinite,   // NaN or infinity, however spelled (.nan, .inf, nan, inf)
  OutOfRange,  // past the type: a double past 1.8e308, a float past 3.4e38, an int past 32 bits
};

// `out` is written only when the result is None.
NumberFault toNumber(const Node& n, double& out);
NumberFault toNumber(const Node& n, float& out);
NumberFault toNumber(const Node& n, int& out);  // whole numbers only: "1.0" is not one

}  // namespace engine::yaml
