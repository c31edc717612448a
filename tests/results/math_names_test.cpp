// The calculator page's operator and function lists, text and order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/model/math_names.h"

namespace {

TEST(MathNamesTest, OperatorAndFunctionLists) {
  const std::vector<std::string> operators{"N/A", "+", "-", "*", "/", "^"};
  const std::vector<std::string> functions{"None", "20Log10/Phase", "10Log10/Phase", "1/2 *", "GrpDel, d/dt"};
  EXPECT_EQ(MakeMathOperatorNames(), operators);
  EXPECT_EQ(MakeMathFunctionNames(), functions);
}

}  // namespace
