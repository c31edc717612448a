#pragma once
// Opens a schematic's companions and reports as text windows in the main
// window's document area; installed for the life of the program's window.

#include <functional>

#include "document/companion_opener.h"

class QMdiArea;
class QPrinter;
namespace vel {
class CommandTarget;
}

class TCTextWindowOpener final : public TCCompanionOpener {
 public:
  // `schematicCommands` gives the command link of a schematic document
  // (its run and setup commands), for the windows to forward to.
  TCTextWindowOpener(QMdiArea& area, std::function<vel::CommandTarget*(TCVelmoranthDoc*)> schematicCommands);
  // The windows print on `printer` (the main window's shared one).
  void SetPrinter(std::function<QPrinter&()> printer) { printer_ = std::move(printer); }
  ~TCTextWindowOpener() override;
  TCTextWindowOpener(const TCTextWindowOpener&) = delete;
  TCTextWindowOpener& operator=(const TCTextWindowOpener&) = delete;

  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t kind, TCVelmoranthDoc& owner) override;
  bool OpenFile(const std::string& path) override;
  void NewTextFile() override;
  TCAssociatedDocument* OpenPlainText(const std::string& path) override;

 private:
  class TCVelmoranthTextWindow* OpenWindow(const std::string& path);

  QMdiArea& area_;
  std::function<vel::CommandTarget*(TCVelmoranthDoc*)> schematicCommands_;
  std::function<QPrinter&()> printer_;
  TCCompanionOpener* previous_;
  int untitled_ = 0;
};
