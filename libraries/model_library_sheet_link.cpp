/*
 * Keeps the registered sheet and browser callbacks in function-local statics, built empty on first
 * use, so registering works even during another file's static initialisation; each registration
 * swaps the callback and hands back the previous one.
 */
#include "libraries/model_library_sheet_link.h"

#include <utility>

namespace {

ModelLibrarySheet& Sheet() {
  static ModelLibrarySheet sheet;
  return sheet;
}

ModelLibraryBrowser& Browser() {
  static ModelLibraryBrowser browser;
  return browser;
}

}  // namespace

ModelLibrarySheet RegisterModelLibrarySheet(ModelLibrarySheet sheet) {
  return std::exchange(Sheet(), std::move(sheet));
}

const ModelLibrarySheet& GetModelLibrarySheet() { return Sheet(); }

ModelLibraryBrowser RegisterModelLibraryBrowser(ModelLibraryBrowser browser) {
  return std::exchange(Browser(), std::move(browser));
}

const ModelLibraryBrowser& GetModelLibraryBrowser() { return Browser(); }
