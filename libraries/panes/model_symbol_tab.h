#pragma once
// The link between the library panes and the two previews: the trees and
// the schematic page ask it to show an entry, with its counterpart when
// asked (the model of a symbol, the symbol of a model). Registered as the
// LibraryPreviewLink by whoever makes the preview panes.

#include <functional>

#include "libraries/panes/library_pane_links.h"
#include "libraries/panes/model_preview.h"
#include "libraries/panes/symbol_preview.h"

class TCSchematicObjectData;

class TCModelSymbolTab final : public LibraryPreviewLink {
 public:
  // Either preview may be missing (null symbol preview): what it would
  // show is then left out.
  explicit TCModelSymbolTab(TCModelPreview& modelPreview, TCSymbolPreView* symbolPreview = nullptr)
      : modelPreview_(modelPreview), symbolPreview_(symbolPreview) {}

  // The model, and with `showSymbol` its symbol: the one it names, else
  // the built-in entry that suits it; each tried in its own folder, then
  // in the System folder.
  void ShowModel(const std::string& libraryPath, const std::string& modelName, bool showSymbol) override;
  // The symbol (its System folder copy when the path does not hold it),
  // and with `showModel` the model the shown symbol names.
  void ShowSymbol(const std::string& filePath, const std::string& symbolName, bool showModel) override;
  // A built-in entry's drawing from its symbol file in the System folder.
  void ShowBuiltinSymbol(int builtinEntry, bool showModel);
  void ShowCircuit(const std::string& folder, const std::string& fileName) override;
  // A part clicked on a schematic page: its symbol (a built-in part's from
  // the System folder) and the model it uses, when it names one.
  void ShowSchematicObject(const TCSchematicObjectData& record);

  // Called after the model preview's text changed (the widget shows it).
  void SetModelShownHandler(std::function<void()> handler) { modelShown_ = std::move(handler); }
  // Called after the symbol preview's page changed (the widget repaints).
  void SetSymbolShownHandler(std::function<void()> handler) { symbolShown_ = std::move(handler); }

 private:
  void TellModelShown() {
    if (modelShown_) modelShown_();
  }
  void TellSymbolShown() {
    if (symbolShown_) symbolShown_();
  }
  bool ShowSymbolOrSystemCopy(const std::string& filePath, const std::string& symbolName);
  void ShowModelOfShownSymbol();

  TCModelPreview& modelPreview_;
  TCSymbolPreView* symbolPreview_;
  std::function<void()> modelShown_;
  std::function<void()> symbolShown_;
};
