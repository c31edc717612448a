#pragma once
// The link between the library panes and the two previews: the trees and
// the schematic page ask it to show an entry, with its counterpart when
// asked (the model of a symbol). Registered as the LibraryPreviewLink by
// whoever makes the preview panes.

#include <functional>

#include "libraries/panes/library_pane_links.h"
#include "libraries/panes/model_preview.h"

class TCModelSymbolTab final : public LibraryPreviewLink {
 public:
  explicit TCModelSymbolTab(TCModelPreview& modelPreview) : modelPreview_(modelPreview) {}

  void ShowModel(const std::string& libraryPath, const std::string& modelName, bool showSymbol) override;
  // The symbol's model goes to the model preview when asked; the symbol
  // preview itself is not built yet.
  void ShowSymbol(const std::string& filePath, const std::string& symbolName, bool showModel) override;
  void ShowCircuit(const std::string& folder, const std::string& fileName) override;

  // Called after the model preview's text changed (the widget shows it).
  void SetModelShownHandler(std::function<void()> handler) { modelShown_ = std::move(handler); }

 private:
  void TellModelShown() {
    if (modelShown_) modelShown_();
  }

  TCModelPreview& modelPreview_;
  std::function<void()> modelShown_;
};
