/*
 * Opens files as text windows in the document area and acts as the program's companion opener
 * while it lives. Text files go through OpenWindow, which reuses a window already showing the path
 * or makes one, loads the file and passes on the schematic commands and the printer. NewTextFile
 * makes its window without a file. The printer is handed over when a window is made, so SetPrinter
 * has to come before the first one.
 */
#include "app/ui/text_window_opener.h"

#include <QMdiArea>

#include "app/ui/text_window.h"
#include "document/symbol_editor_link.h"
#include "document/velmoranth_doc.h"
#include "foundation/paths.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/schematic_graph_windows.h"

TCTextWindowOpener::TCTextWindowOpener(QMdiArea& area,
                                       std::function<vel::CommandTarget*(TCVelmoranthDoc*)> schematicCommands)
    : area_(area), schematicCommands_(std::move(schematicCommands)), previous_(InstallCompanionOpener(this)) {}

// Puts back the opener found at construction, so openers must go in the reverse order of their
// making.
TCTextWindowOpener::~TCTextWindowOpener() { InstallCompanionOpener(previous_); }

TCVelmoranthTextWindow* TCTextWindowOpener::OpenWindow(const std::string& path) {
  // A file already shown comes forward instead of opening twice.
  for (QMdiSubWindow* frame : area_.subWindowList()) {
    TCVelmoranthTextWindow* window = TCVelmoranthTextWindow::OfFrame(frame);
    if (window != nullptr && SamePath(window->Document().GetPathName(), path)) {
      // A file written again since (a report created anew) is shown as it
      // is now, unless the window holds edits of its own.
      TCVelmoranthTextDoc& document = window->Document();
      if (!document.IsModified()) {
        // Setting the text again would drop the cursor position and the undo history, so the
        // editor is refilled just when the reread text differs.
        const std::string shown = document.Text();
        if (document.Open(document.GetPathName()) && document.Text() != shown) window->ShowDocumentText();
      }
      area_.setActiveSubWindow(window);
      return window;
    }
  }
  TCVelmoranthTextWindow* window = TCVelmoranthTextWindow::Create(area_);
  if (!window->Document().Open(path)) {
    window->close();
    return nullptr;
  }
  window->Document().SetSchematicCommands(schematicCommands_);
  if (printer_) window->SetPrinter(printer_);
  window->ShowDocumentText();
  window->showMaximized();
  return window;
}

TCAssociatedDocument* TCTextWindowOpener::OpenCompanion(const std::string& path, int32_t kind,
                                                        TCVelmoranthDoc& owner) {
  // Symbols open in the symbol editor; sub-schematics and graph layouts
  // have windows of their own; every other companion is text.
  if (kind == TCDocumentWindowsList::kSymbol) {
    TCSymbolEditorLink* editors = GetSymbolEditorLink();
    return editors != nullptr ? editors->OpenEditor(path, owner) : nullptr;
  }
  if (kind == TCDocumentWindowsList::kGraphLayout) return vel::OpenGraphDocument(owner, path);
  if (kind == TCDocumentWindowsList::kSubSchematic) return nullptr;
  TCVelmoranthTextWindow* window = OpenWindow(path);
  if (window == nullptr) return nullptr;
  // This also happens to a window that was already open, so a companion shared by two schematics
  // is linked to the one that opened it last.
  window->Document().SetLinkedSchematic(&owner);
  return &window->Document();
}

bool TCTextWindowOpener::OpenFile(const std::string& path) { return OpenWindow(path) != nullptr; }

TCAssociatedDocument* TCTextWindowOpener::OpenPlainText(const std::string& path) {
  TCVelmoranthTextWindow* window = OpenWindow(path);
  return window == nullptr ? nullptr : &window->Document();
}

void TCTextWindowOpener::NewTextFile() {
  TCVelmoranthTextWindow* window = TCVelmoranthTextWindow::Create(area_);
  window->Document().SetSchematicCommands(schematicCommands_);
  if (printer_) window->SetPrinter(printer_);
  // Counts up before use: the first window is Text1, the next Text2, and closing one does not free
  // its number.
  window->Document().SetTitle("Text" + std::to_string(++untitled_));
  window->ShowDocumentText();
  window->showMaximized();
}
