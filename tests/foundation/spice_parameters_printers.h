/*
 * Gives gtest a PrintTo overload, found by argument-dependent lookup, that shows leftover text
 * even on a numeric item.
 */
#pragma once
// Readable failure output for parameter set items.

#include <ostream>

#include "foundation/name_value_data.h"

inline void PrintTo(const TCNameValueData& item, std::ostream* os) {
  *os << "{" << item.name << " = " << item.value;
  if (item.isText || !item.textValue.empty()) *os << " text \"" << item.textValue << "\"";
  if (item.isText) *os << " is-text";
  if (!item.enabled) *os << " disabled";
  *os << "}";
}
