/*
 * Keeps a bare pointer to the installed maker, which must outlive its time here.
 */
#include "document/graph_file_link.h"

namespace {
TCGraphFileMaker* g_graphFileMaker = nullptr;
}

TCGraphFileMaker* InstallGraphFileMaker(TCGraphFileMaker* maker) {
  TCGraphFileMaker* previous = g_graphFileMaker;
  g_graphFileMaker = maker;
  return previous;
}

TCGraphFileMaker* GetGraphFileMaker() { return g_graphFileMaker; }
