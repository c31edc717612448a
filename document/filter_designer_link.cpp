/*
 * Keeps one opener for the whole program, which installing swaps and opening the sheet copies and
 * calls.
 */
#include "document/filter_designer_link.h"

#include <utility>

#include "platform/dialog_results.h"

namespace vel {
namespace {

// Built on first use, so an install made during another file's static initialisation finds it
// ready.
FilterDesignerOpener& Opener() {
  static FilterDesignerOpener opener;
  return opener;
}

}  // namespace

FilterDesignerOpener InstallFilterDesignerOpener(FilterDesignerOpener opener) {
  return std::exchange(Opener(), std::move(opener));
}

int OpenFilterDesigner(TCGlorvanicFilter& filter, TCElectronicFormulars& formulars, int32_t& placeRequest) {
  placeRequest = 0;
  // Copied: the sheet shown may install another opener.
  FilterDesignerOpener open = Opener();
  return open ? open(filter, formulars, placeRequest) : kIdCancel;
}

}  // namespace vel
