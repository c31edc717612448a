#pragma once
// The "Symbol" preview's logic: one library symbol, or a saved circuit,
// drawn on a private page (a page manager with the preview flag). The
// widget gives the page its view and paints it; this places what is
// shown. Qt-free.

#include <memory>
#include <string>

#include "platform/geometry.h"
#include "schematic/records/schematic_object_data.h"

class TCSchematicManager;

class TCSymbolPreView {
 public:
  TCSymbolPreView();
  ~TCSymbolPreView();
  TCSymbolPreView(const TCSymbolPreView&) = delete;
  TCSymbolPreView& operator=(const TCSymbolPreView&) = delete;

  // The scroll area the page is shown in, in pixels, and its steps.
  static constexpr vel::Size kScrollExtent{8196, 8196};
  static constexpr vel::Size kScrollPage{128, 128};
  static constexpr vel::Size kScrollLine{8, 8};

  TCSchematicManager& Page() { return *page_; }
  // The symbol as it was placed on the page, without its labels and pin
  // texts.
  const TCSchematicObjectData& ShownSymbol() const { return shown_; }

  // The symbol `name` of the symbol file at `path` alone on the page.
  // False, the page left empty, when the file, the symbol or its drawing
  // is missing.
  bool ShowLibrarySymbol(const std::string& path, const std::string& name);
  // The circuit file folder + fileName pasted at half size; false, the
  // page as it was, when the file is missing or does not read.
  // False too when the page, having no window, took none of it: the page
  // is then empty.
  bool ShowCircuitFile(const std::string& folder, const std::string& fileName);

  // A double click at view point `point`: the shown library symbol, when
  // the click hit it, opens in the symbol editor (through the registered
  // opening). False when nothing opened.
  bool OnDoubleClick(vel::Point point);

  // The window scrolled to `position`: the page draws and hit-tests from
  // there.
  void OnScrolled(vel::Point position);

  // Where a symbol sits on the preview page, by its name; for some symbols
  // the record's rotation is set too (the multi-pin blocks upright by 3,
  // transformers 2).
  static vel::Point SymbolPlacementOffset(TCSchematicObjectData& record);
  // The rectangle of both stored points of every line; empty without
  // lines.
  static vel::Rect SymbolLineBounds(const TCSchematicObjectData& record);
  // SymbolLineBounds; a record with lines is turned upright, unmirrored,
  // with every label and pin text hidden, so the bare symbol is shown.
  static vel::Rect PrepareSymbolForPreview(TCSchematicObjectData& record);

 private:
  void ClearPage();

  std::unique_ptr<TCSchematicManager> page_;
  TCSchematicObjectData shown_;
};
