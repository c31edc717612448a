/*
 * Holds the one registered build function in a function-local static, which is set to null before
 * its first use.
 */
#include "libraries/builtin_drawing_link.h"

namespace {

BuiltinDrawingBuild& Build() {
  static BuiltinDrawingBuild build = nullptr;
  return build;
}

}  // namespace

BuiltinDrawingBuild RegisterBuiltinDrawingBuild(BuiltinDrawingBuild build) {
  const BuiltinDrawingBuild previous = Build();
  Build() = build;
  return previous;
}

BuiltinDrawingBuild GetBuiltinDrawingBuild() { return Build(); }
