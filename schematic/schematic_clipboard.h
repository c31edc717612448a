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
#include <utility>
#include <vector>

#include "libraries/schematic_clipboard_link.h"
#include "schematic/schematic_manager.h"

namespace vel {
class Bitmap;
class DrawContext;
}  // namespace vel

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

  // The held objects replaced by copies of `source`'s hovered object alone,
  // else of its selection in list order.
  void Copy(TCSchematicManager* source);
  // Copy, then the selection deleted from `source` (not kept for Undelete).
  void Cut(TCSchematicManager* source);
  // Copy of the whole selection (a hovered object is forgotten first), then
  // its picture handed to the desktop clipboard. False when the picture
  // could not be made or taken; the held objects stay copied.
  bool CopyToWindowsClipboard(TCSchematicManager* source);
  // The held objects drawn, unselected, on the page background (with the
  // grid when it is shown) into `out`, sized to their bounds grown by one
  // pixel; `reference` is the surface whose kind the picture takes. False
  // for nothing held or a picture that cannot be made.
  bool RenderBitmap(vel::DrawContext* reference, vel::Bitmap& out) const;
  // The designed part values written into the held parts; false with
  // nothing held.
  bool ApplyFilterValues(const std::vector<std::pair<std::string, double>>& filter);

  // Loads the page record from the file into a fresh page, which takes the
  // held page's place only when the whole file was read. False when the
  // file cannot be opened, or without a page; a damaged file throws the
  // archive's exception, as does one whose objects lie beyond what a paste
  // can place. On either failure the held objects stay.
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
  // PasteInto with the held objects at `zoom` (the target's) for this
  // paste only: they are back at 1.0 afterwards, also when it throws.
  bool PasteAtZoom(TCSchematicManager* target, float zoom, int32_t x, int32_t y, const std::string& targetPath);

  // "" without a page.
  std::string PageTitle() const override;
  std::string PageInfo() const override;
  void SetPageTitleAndInfo(std::string_view title, std::string_view info) override;

 private:
  std::unique_ptr<TCSchematicManager> page_;
};
