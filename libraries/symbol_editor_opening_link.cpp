/*
 * Keeps one opening in a function-local static; it starts empty, and calling an empty
 * std::function throws std::bad_function_call.
 */
#include "libraries/symbol_editor_opening_link.h"

#include <utility>

namespace {

SymbolEditorOpening& Opening() {
  static SymbolEditorOpening opening;
  return opening;
}

}  // namespace

SymbolEditorOpening RegisterSymbolEditorOpening(SymbolEditorOpening opening) {
  return std::exchange(Opening(), std::move(opening));
}

const SymbolEditorOpening& GetSymbolEditorOpening() { return Opening(); }
