// The filter designer's command: the sheet on copies of the program-wide
// records, what its answer keeps, and the designed circuit placed from its
// template.

#include <exception>
#include <string>

#include "design_tools/records/electronic_formulars.h"
#include "design_tools/records/glorvanic_filter.h"
#include "document/document_strings.h"
#include "document/filter_designer_link.h"
#include "document/schematic_clipboard_instance.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "foundation/data_folders.h"
#include "platform/dialog_results.h"
#include "platform/ui_services.h"
#include "schematic/schematic_clipboard.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

constexpr int32_t kIdle = 0;

// Passes everything on to the services that were in place and counts the
// message boxes: the design reports some of its failures itself, and the
// user must not be told twice, nor nothing at all.
class MessageCount final : public vel::UiServices {
 public:
  MessageCount() : next_(vel::Ui()), previous_(vel::InstallThreadUiServices(this)) {}
  ~MessageCount() override { vel::InstallThreadUiServices(previous_); }
  MessageCount(const MessageCount&) = delete;
  MessageCount& operator=(const MessageCount&) = delete;

  int Shown() const { return shown_; }

  vel::MessageAnswer ShowMessage(std::string_view text, vel::MessageButtons buttons, vel::MessageIcon icon,
                                 std::string_view caption) override {
    ++shown_;
    return next_.ShowMessage(text, buttons, icon, caption);
  }
  void SetStatusText(std::string_view text) override { next_.SetStatusText(text); }
  void AddLogLine(std::string_view title, std::string_view text) override { next_.AddLogLine(title, text); }
  void SetWaitCursor(bool waiting) override { next_.SetWaitCursor(waiting); }
  void Beep() override { next_.Beep(); }
  std::optional<std::string> ChooseFileToOpen(const vel::FileChooserRequest& request) override {
    return next_.ChooseFileToOpen(request);
  }
  std::optional<std::string> ChooseFileToSave(const vel::FileChooserRequest& request) override {
    return next_.ChooseFileToSave(request);
  }
  std::optional<std::vector<std::string>> ChooseFilesToOpen(const vel::FileChooserRequest& request) override {
    return next_.ChooseFilesToOpen(request);
  }
  bool AskText(std::string_view caption, std::string& text) override { return next_.AskText(caption, text); }
  int RunPropertySheet(vel::TCPropertySheet& sheet) override { return next_.RunPropertySheet(sheet); }
  bool PutImageOnClipboard(const vel::Bitmap& picture) override { return next_.PutImageOnClipboard(picture); }
  std::optional<vel::Color> ChooseColour(vel::Color initial) override { return next_.ChooseColour(initial); }

 private:
  vel::UiServices& next_;
  vel::UiServices* previous_;
  int shown_ = 0;
};

// The template read into the schematic clipboard; a damaged file counts
// as one that could not be read, and the clipboard keeps what it held.
bool LoadTemplate(const std::string& path) {
  vel::Ui().SetWaitCursor(true);
  bool loaded = false;
  try {
    loaded = GetSchematicClipboard().LoadFromFile(path);
  } catch (const std::exception&) {
    loaded = false;
  }
  vel::Ui().SetWaitCursor(false);
  return loaded;
}

}  // namespace

bool TCVelmoranthDoc::SendClipboardToFilterDesigner() {
  return GetSchematicClipboard().ApplyFilterValues(GetGlorvanicFilter().PartValues());
}

int32_t TCVelmoranthDoc::OnGlorvanicFilter(TCVelmoranthViewPort* view, int32_t /*pageId*/, int32_t /*unused*/,
                                           int32_t x, int32_t y) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return kIdle;
  TCGlorvanicFilter filter;
  filter.Copy(GetGlorvanicFilter());
  TCElectronicFormulars formulars;
  formulars.Copy(GetElectronicFormulars());
  int32_t request = 0;
  const int result = vel::OpenFilterDesigner(filter, formulars, request);
  if (result != vel::kIdOk && request == 0) return kIdle;
  GetElectronicFormulars().Copy(formulars);
  // OK on the formulas page confirms the design page's settings too; it
  // only places nothing.
  GetGlorvanicFilter().Copy(filter);
  const int32_t lastPage =
      GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastFilterSheetPage];
  if (lastPage != 0) return kIdle;

  TCGlorvanicFilter& designed = GetGlorvanicFilter();
  bool ok = false;
  int reported = 0;
  {
    MessageCount messages;
    ok = Guarded(false, [&] { return designed.Design(); });
    reported = messages.Shown();
  }
  if (!ok) {
    // The sheet closed as if placing: a silent failure would look like a
    // lost click.
    if (reported == 0) vel::ShowMessage(vel::doc_text::kFilterNotSupported);
    return kIdle;
  }

  const std::string path = GetFiltersFolder() + designed.TemplateName;
  if (!LoadTemplate(path)) {
    vel::ShowMessage(std::string(vel::doc_text::kFilterTemplateNotLoaded) + path);
    return kIdle;
  }
  if (!SendClipboardToFilterDesigner()) vel::ShowMessage(vel::doc_text::kInvalidFilterSchematic);
  return PasteClipboardOnce(view, request, x, y);
}
