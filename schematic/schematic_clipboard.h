#pragma once
// The schematic clipboard: a page of its own that copies are put on and
// pasted from. Its file form is that page's page record, which is also the
// form of a circuit file, with a circuit's type and name in the page title
// and its description in the page info. The circuit library reads and
// writes those files on a clipboard of its own (TCCircuitFiles), never on
// the user's.

#include <memory>
#include <string>
#include <string_view>

#include "libraries/schematic_clipboard_link.h"
#include "schematic/schematic_manager.h"

class TCVelmoranthClipboard : public SchematicClipboardLink {
 public:
  // With its own page.
  TCVelmoranthClipboard();
  ~TCVelmoranthClipboard() override;
  TCVelmoranthClipboard(const TCVelmoranthClipboard&) = delete;
  TCVelmoranthClipboard& operator=(const TCVelmoranthClipboard&) = delete;

  // Null only after ReleasePage.
  TCSchematicManager* GetPage() { return page_.get(); }
  // Hands the page to the caller; the clipboard then reads and writes nothing.
  std::unique_ptr<TCSchematicManager> ReleasePage() { return std::move(page_); }

  // Empties the page, then loads the page record from the file. False when
  // the file cannot be opened, or without a page; a damaged file throws
  // the archive's exception, with the objects read before it on the page.
  bool LoadFromFile(const std::string& path) override;
  // Writes the page record; false when the file cannot be created, or
  // without a page.
  bool SaveToFile(const std::string& path) override;

  // Every held object's screen position and size at `zoom` (the target
  // view's while pasting, 1.0 otherwise).
  void SetZoom(float zoom);
  // The held objects copied into `target` as its selection, following the
  // mouse from window point (x, y); a block whose schematic is
  // `targetPath` is left out. False when nothing could be pasted (no page,
  // nothing held, a target without a window).
  bool PasteInto(TCSchematicManager* target, int32_t x, int32_t y, const std::string& targetPath);

  // "" without a page.
  std::string PageTitle() const override;
  std::string PageInfo() const override;
  void SetPageTitleAndInfo(std::string_view title, std::string_view info) override;

 private:
  std::unique_ptr<TCSchematicManager> page_;
};
