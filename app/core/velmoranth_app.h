#pragma once
// The application object without its windows: what the program opens at
// start, how a file is opened by its kind, the new, open, save, save as,
// close and exit of schematics, and the recent-file list. It is the last
// link of the command chain (new, open, examples, recent files, exit) and
// makes the document link (save, save as, close) for the active schematic.
// Questions and choosers go through the UI services; documents come from
// the schematic host.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/recent_file_list.h"
#include "app/core/schematic_document_host.h"
#include "platform/command_target.h"

class TCVelmoranthDoc;

class TCVelmoranthApp final : public vel::CommandTarget {
 public:
  explicit TCVelmoranthApp(TCSchematicDocumentHost& host);
  ~TCVelmoranthApp() override;
  TCVelmoranthApp(const TCVelmoranthApp&) = delete;
  TCVelmoranthApp& operator=(const TCVelmoranthApp&) = delete;

  // ---- start ------------------------------------------------------------------
  // The file to open at start: the command line's when it names one; else,
  // with "Load last workspace on start" set, the schematic open at the last
  // exit when it still exists; else none.
  static std::string StartupSchematic(const std::string& commandLineFile);
  // Opens `path` (none: a new schematic). A file that fails to open is
  // reported and a new schematic starts instead, so a damaged file never
  // locks the user out. The document shown, or null when not even a new
  // one could be made. A graph layout that opens is shown alone: null.
  TCVelmoranthDoc* OpenStartupSchematic(const std::string& path);
  // Loads the schematic clipboard file into the registered clipboard. A
  // file that cannot be read is reported and moved aside (to the same name
  // with ".damaged" added), so the exit does not overwrite what may still
  // be rescued. False when it was damaged.
  static bool LoadStartupClipboard(const std::string& path);

  // ---- files ------------------------------------------------------------------
  // Opens a file by its kind (the extension in any letter case):
  // - a folder (any folder) is offered as a circuit folder unless listed;
  // - ".exe", or a file of no kind of ours that may run, is offered as the
  //   spice engine (never this program, only a program that can run);
  // - ".qvm" is offered to the symbol library unless listed;
  // - ".jcl" is read into the schematic clipboard and floats for pasting;
  // - ".sym" opens in a symbol editor, ".qvg" as a graph window;
  // - ".qvs" opens, or comes forward with its edits when open already, and
  //   the "Files" pane lists it; ".jpw" and ".jrp" stand for the schematic
  //   beside them;
  // - ".lib", ".mod", ".sub" are offered to the model library unless
  //   listed; listed, or refused, they open as a text of the first
  //   top-level schematic;
  // - anything else opens as text.
  // A file that could not be added or opened is reported with the reason.
  // The schematic opened, or null (also when another kind opened).
  TCVelmoranthDoc* OpenDocumentFile(const std::string& path);
  // OpenDocumentFile, answering whether the file was taken: shown, added
  // to a library, made the engine, or read onto the clipboard. The library
  // trees open their attached schematics and circuit files through it.
  bool OpenFile(const std::string& path);
  // A new untitled schematic with its window; null when none could be made.
  TCVelmoranthDoc* NewSchematic();
  // The open dialog, started from the settings' open pattern (first the
  // Default folder's "*.qvs"), or from the Examples folder; the chosen file
  // is opened and its folder becomes the next start.
  TCVelmoranthDoc* OnFileOpen();
  TCVelmoranthDoc* OnOpenExamples();
  // Saves to the document's file, or asks for one when it has none. False
  // when nothing was saved (failure reported, or the chooser cancelled).
  bool Save(TCVelmoranthDoc& doc);
  // Asks for a file and saves there. A file another open schematic holds
  // is refused.
  bool SaveAs(TCVelmoranthDoc& doc);
  // A modified schematic asks "Save changes to ...?" first: Yes saves
  // (a failed or cancelled save keeps it open), No drops the changes,
  // Cancel keeps it open. True when it may close.
  bool AskToSaveModified(TCVelmoranthDoc& doc);
  // AskToSaveModified, then the document closes with all its windows.
  bool Close(TCVelmoranthDoc& doc);

  // ---- printing ---------------------------------------------------------------
  // After the print set-up dialog: the printer record's page rectangle set
  // again from the screen, then the views refreshed.
  void AfterPrintSetup();
  // Every view of every open schematic redrawn.
  void RefreshPrintableViews();

  // ---- exit -------------------------------------------------------------------
  // Every open top-level schematic, oldest first: a modified one asks
  // "Do you wish to save the schematic <path>" (Yes saves, through Save As
  // when untitled; a failed or cancelled save, or Cancel, stops the exit
  // there), then closes. The first one's path becomes the schematic to
  // reopen next time. False when the exit stops.
  bool CloseAllSchematicsOnExit();
  // The whole exit: library changes, the schematics, the program setup.
  bool SaveAllOnExit();

  // ---- recent files -----------------------------------------------------------
  TCRecentFileList& RecentFiles() { return recent_; }
  // `path` heads the recent files (a symbol editor's file among them); the
  // menu follows.
  void AddRecent(const std::string& path);
  // Called whenever the list changed (the frame saves it and redraws the
  // menu).
  void SetRecentFilesChanged(std::function<void()> changed) { recentChanged_ = std::move(changed); }

  // Where the schematic documents come from, and which are open.
  TCSchematicDocumentHost& Host() { return host_; }

  // The active schematic's document link of the command chain, or null.
  vel::CommandTarget* DocumentCommandsFor(TCVelmoranthDoc* doc);

  // The application's link of the command chain. Exit asks the frame to
  // close through `requestExit` (the frame's close runs the exit save).
  bool OnCommand(int32_t id) override;
  bool OnUpdateCommand(int32_t id, vel::CommandState& state) override;
  void SetExitRequest(std::function<void()> requestExit) { requestExit_ = std::move(requestExit); }

 private:
  class DocumentCommands;

  TCVelmoranthDoc* OpenSchematic(const std::string& path);
  // The dispatch of OpenDocumentFile; `schematic` is the schematic opened.
  bool OpenByKind(const std::string& path, TCVelmoranthDoc*& schematic);
  // An extension none of the kinds above claims.
  static bool IsUnclaimedKind(const std::string& extension);
  bool OpenFolder(const std::string& path);
  bool UseAsEngine(const std::string& path);
  bool AddSymbolLibraryFile(const std::string& path);
  bool OpenModelLibraryFile(const std::string& path);
  bool OpenTextFile(const std::string& path);
  // A circuit file into the schematic clipboard, then floating for pasting
  // in the active schematic view at the last mouse point. False, after a
  // message, when the file cannot be read.
  bool PasteCircuitFile(const std::string& path);
  // A graph layout (".qvg"): as its schematic's when an open schematic
  // lists it, else on its own; false (reported) when nothing opened.
  bool OpenGraphLayout(const std::string& path);
  // A `.sym` file in a symbol editor, attached to the first top-level
  // schematic when there is one.
  bool OpenSymbolFile(const std::string& path);
  // The schematic's modified symbol editors are offered for saving; false
  // when the user cancelled or a save failed.
  bool AskAboutSymbolEditors(TCVelmoranthDoc& doc);
  // Every open symbol editor's unsaved drawing, at the program's end.
  bool AskAboutAllSymbolEditors();
  TCVelmoranthDoc* FindOpenSchematic(const std::string& path) const;
  TCVelmoranthDoc* OpenFromChooser(const std::string& title, const std::string& start,
                                   const std::string& extension);
  // Saves under `path`; a failure is reported.
  bool SaveTo(TCVelmoranthDoc& doc, const std::string& path);
  // `pageDrawn`: the page is already drawn as the view now shows it.
  void ShowDocument(TCVelmoranthDoc& doc, bool pageDrawn = false);
  std::string NextUntitledTitle();

  TCSchematicDocumentHost& host_;
  TCRecentFileList recent_;
  std::function<void()> recentChanged_;
  std::function<void()> requestExit_;
  int untitledCount_ = 0;
  std::unique_ptr<DocumentCommands> documentCommands_;
};
