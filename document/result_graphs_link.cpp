/*
 * Keeps the one installed link in a file-wide pointer; the returned previous link lets an
 * installer restore it.
 */
#include "document/result_graphs_link.h"

namespace {
TCResultGraphsLink* g_resultGraphsLink = nullptr;
}

TCResultGraphsLink* InstallResultGraphsLink(TCResultGraphsLink* link) {
  TCResultGraphsLink* previous = g_resultGraphsLink;
  g_resultGraphsLink = link;
  return previous;
}

TCResultGraphsLink* GetResultGraphsLink() { return g_resultGraphsLink; }
