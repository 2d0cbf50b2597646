#pragma once
// Numbers as the game's texts show them: up to seven significant digits and no trailing
// zeros, so whole numbers read without a decimal point (100, 72.5, -67).
#include <string>

namespace isledrop {

std::string generalNumber(float value);

}  // namespace isledrop
