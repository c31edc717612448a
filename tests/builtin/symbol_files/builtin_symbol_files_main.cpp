// vel_builtin_symbol_files <data folder>: writes the symbol files the
// built-in table names into <data folder>/System, the list that names them
// into <data folder>/Default, and beside it the block schematics; stores
// the example schematics of <data folder>/Examples again naming no folder of
// this machine. Their shipped copies are under data/.

#include <QApplication>

#include <cstdio>
#include <string>

#include "bench/startup/headless_document_core.h"
#include "document/headless_view.h"
#include "tests/builtin/symbol_files/builtin_symbol_files.h"
#include "tests/schematic/image_object_test_support.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vel_builtin_symbol_files <data folder>\n");
    return 2;
  }
  // Placing the connectors measures their labels on a screen.
  QApplication app(argc, argv);
  vel::testing::ScopedRecordingScreen screen;
  const vel::bench::HeadlessDocumentCore core;
  HeadlessSchematicTemplate schematics;
  const std::string folder = argv[1];
  const bool symbols = vel::testing::WriteBuiltinSymbolFiles(folder);
  const bool blocks = vel::testing::WriteBlockSchematics(folder);
  const bool examples = vel::testing::StoreExamplesAsShipped(folder);
  if (!symbols) std::fprintf(stderr, "a symbol file could not be written into %s/System\n", argv[1]);
  if (!blocks) std::fprintf(stderr, "a block schematic could not be written into %s/Default\n", argv[1]);
  if (!examples) std::fprintf(stderr, "an example in %s/Examples could not be stored again\n", argv[1]);
  return symbols && blocks && examples ? 0 : 1;
}
