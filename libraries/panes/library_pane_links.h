#pragma once
// What the library panes reach above themselves: the previews (the "Model"
// and "Symbol" panes) and the program-wide names the panes and sheets share
// for the whole run. Without registered previews nothing is shown.

#include <string>

class LibraryPreviewLink {
 public:
  virtual ~LibraryPreviewLink() = default;
  virtual void ShowModel(const std::string& libraryPath, const std::string& modelName,
                         bool showSymbol) = 0;
  virtual void ShowSymbol(const std::string& filePath, const std::string& symbolName,
                          bool showModel) = 0;
  virtual void ShowCircuit(const std::string& folder, const std::string& fileName) = 0;
};

// Installs `link` (not owned; nullptr removes it) and answers the previous.
LibraryPreviewLink* RegisterLibraryPreviewLink(LibraryPreviewLink* link);
LibraryPreviewLink* GetLibraryPreviewLink();

// What the panes remember for the run: the initial names of their file
// choosers.
struct LibraryPaneMemory {
  std::string lastModelFile;
  std::string lastSymbolFile;
};
LibraryPaneMemory& GetLibraryPaneMemory();
