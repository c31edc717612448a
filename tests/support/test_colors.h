#pragma once
// The plain colours drawing tests paint with and look for.

#include "platform/color.h"

namespace vel::testing {

constexpr Color kBlack = Color::Rgb(0, 0, 0);
constexpr Color kWhite = Color::Rgb(255, 255, 255);
constexpr Color kRed = Color::Rgb(255, 0, 0);
constexpr Color kBlue = Color::Rgb(0, 0, 255);
constexpr Color kPink = Color::Rgb(255, 100, 255);

}  // namespace vel::testing
