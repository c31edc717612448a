#pragma once
// A text document (netlist, engine output or log, notes, include and model
// libraries, any text file) without its window: the file's text, its path
// and title, whether it changed, and its link to the schematic that opened
// it, whose commands its window offers. The window (app/ui) shows and edits
// the text and tells the document when it changed.
//
// Texts are Windows-1252 bytes with '\n' line ends in memory; a save writes
// CR LF. A file holding NUL bytes (a binary engine output) opens read-only:
// no save can turn it into text.

#include <cstdint>
#include <functional>
#include <string>

#include "document/document_windows_list.h"
#include "platform/command_target.h"
#include "platform/text_search.h"
#include "results/model/waveform_owner.h"

class TCVelmoranthDoc;

class TCVelmoranthTextDoc final : public TCAssociatedDocument, public vel::CommandTarget {
 public:
  // What the window does for the document.
  struct WindowHooks {
    std::function<void()> close;                       // closes the window
    std::function<void(const std::string&)> setTitle;  // the window's title
    // The text as the window shows it now; asked for only when it is
    // needed (a save), so that an edit costs no conversion of the whole.
    std::function<std::string()> currentText;
    std::function<void(bool preview)> print;  // prints (or previews) the text
    std::function<void()> reloaded;           // the text was read again
    // An editing command (undo, cut, select all, ...) on the editor.
    std::function<void(int32_t id)> edit;
    // Selects the next occurrence of the text after the cursor, from the
    // start again when there is none below; false when there is none.
    std::function<bool(const std::string& text)> findNext;
    // Replaces every occurrence; answers how many there were.
    std::function<int(const std::string& text, const std::string& with)> replaceAll;
    // Where the window's frame is, and putting it there.
    std::function<vel::WindowPlacement()> placement;
    std::function<void(const vel::WindowPlacement&)> setPlacement;
  };

  TCVelmoranthTextDoc() = default;
  TCVelmoranthTextDoc(const TCVelmoranthTextDoc&) = delete;
  TCVelmoranthTextDoc& operator=(const TCVelmoranthTextDoc&) = delete;

  // Reads the file; false (nothing changed) when it cannot be read.
  bool Open(const std::string& path);
  // Writes the text to `path` (the document's own path when empty) through
  // a temporary file. On failure "Unable to save file" is shown, the old
  // file stays and the document stays modified. A saved model library that
  // the library knows is read again.
  bool Save(const std::string& path = {});
  // The window's text changed: the document is modified and retitled.
  void SetText(std::string text);
  void TextChanged();
  // Save, asking for a file name when the document has none (or `ask`):
  // false when the chooser was cancelled or the save failed.
  bool SaveWithChooser(bool ask);
  // The window is about to close: a modified text is offered for saving.
  // False when the user keeps the window open (Cancel, or a failed save).
  bool CanClose();

  // The text, as the window last showed it.
  const std::string& Text() const;
  const std::string& GetPathName() const { return path_; }
  bool IsModified() const { return modified_; }
  bool IsReadOnly() const { return readOnly_; }
  // The full path with "*" while modified; without a path the title the
  // program gave (SetTitle).
  std::string GetTitle() const;
  void SetTitle(const std::string& title);
  void RefreshTitle();

  // The schematic, while it lives; null otherwise.
  TCVelmoranthDoc* GetLinkedSchematic() const { return link_.Get(); }
  void SetLinkedSchematic(TCVelmoranthDoc* schematic);
  void SetWindowHooks(WindowHooks hooks) { hooks_ = std::move(hooks); }
  // The document leaves its schematic's windows list (the entry stays).
  void OnCloseDocument();

  // The windows list closes the window with its schematic.
  void CloseAssociatedDocument() override;
  // The file was rewritten (a new netlist, a run's output): its text is
  // read again and shown, unmodified. False, the text as it was, when the
  // file cannot be read.
  bool ReloadFromFile() override;
  // Unsaved edits are written to the document's file (a text read from a
  // file and not changed is left as it is on disk).
  bool SaveToFile() override;
  // A read-only text has no edits to lose.
  bool HasUnsavedEdits() const override { return modified_ && !readOnly_; }
  void DiscardEdits() override;
  bool SelectText(const std::string& text) override { return hooks_.findNext && hooks_.findNext(text); }
  std::optional<vel::WindowPlacement> GetFramePlacement() const override {
    if (!hooks_.placement) return std::nullopt;
    return hooks_.placement();
  }
  void SetFramePlacement(const vel::WindowPlacement& placement) override {
    if (hooks_.setPlacement) hooks_.setPlacement(placement);
  }
  // Set when "Model Library..." opened the document on the library the
  // user chose.
  void MarkAsModelLibrary() { modelLibrary_ = true; }
  bool IsModelLibrary() const { return modelLibrary_; }

  // The commands the window offers for its schematic; those the schematic
  // routes itself (runs, setup, ...) go to `schematicCommands`.
  bool OnCommand(int32_t id) override;
  bool OnUpdateCommand(int32_t id, vel::CommandState& state) override;
  void SetSchematicCommands(std::function<vel::CommandTarget*(TCVelmoranthDoc*)> commands) {
    schematicCommands_ = std::move(commands);
  }

 private:
  TCVelmoranthDoc* Root() const;
  // Find, Find Next and Replace: false when the window cannot search.
  bool OnFindCommand(int32_t id);

  // The window's edits into text_.
  void PullText() const;

  std::string path_;
  mutable std::string text_;
  std::string title_;
  bool modified_ = false;
  bool readOnly_ = false;
  bool modelLibrary_ = false;
  TCWeakLink<TCVelmoranthDoc> link_;
  WindowHooks hooks_;
  std::function<vel::CommandTarget*(TCVelmoranthDoc*)> schematicCommands_;
  // The text Find looked for last, and the questions asked for it.
  TCTextSearch search_;
};

// The text a file holds as a text document keeps it: CR LF become '\n';
// `binary` tells whether it holds NUL bytes. False when it cannot be read.
bool ReadTextDocumentFile(const std::string& path, std::string& text, bool& binary);
