/*
 * Keeps one global opener pointer and never deletes it, so an opener must be removed before it is
 * destroyed.
 */
#include "document/companion_opener.h"

namespace {
TCCompanionOpener* g_companionOpener = nullptr;
}

TCCompanionOpener* GetCompanionOpener() { return g_companionOpener; }

TCCompanionOpener* InstallCompanionOpener(TCCompanionOpener* opener) {
  TCCompanionOpener* previous = g_companionOpener;
  g_companionOpener = opener;
  return previous;
}
