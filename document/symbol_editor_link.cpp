/*
 * Holds the single registered link; the exchange returns the old one so it can be put back.
 */
#include "document/symbol_editor_link.h"

#include <utility>

namespace {
TCSymbolEditorLink* g_symbolEditorLink = nullptr;
}

TCSymbolEditorLink* RegisterSymbolEditorLink(TCSymbolEditorLink* link) {
  return std::exchange(g_symbolEditorLink, link);
}

TCSymbolEditorLink* GetSymbolEditorLink() { return g_symbolEditorLink; }
