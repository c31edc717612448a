#pragma once
// What the library panes reach above themselves: the previews (the "Model"
// and "Symbol" panes) and the program-wide names the panes and sheets share
// for the whole run. Without registered previews nothing is shown.

#include <functional>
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
  // The titles the library sheets open their file lists on.
  std::string lastModelLibraryTitle;
  std::string lastSymbolFileTitle;
  // The page of the library sheets shown last: 0 symbols, 1 models.
  int lastLibraryPage = 0;
};
LibraryPaneMemory& GetLibraryPaneMemory();

// Opens a text file (a model library, a re-run file) in a text window of
// the program and selects `wanted` in it when not empty (the model the user
// works on); the program registers it. Without one, or when the file cannot
// be opened, false.
using LibraryTextFileOpener = std::function<bool(const std::string& path, const std::string& wanted)>;
LibraryTextFileOpener RegisterLibraryTextFileOpener(LibraryTextFileOpener opener);
bool OpenLibraryTextFile(const std::string& path, const std::string& wanted = {});
