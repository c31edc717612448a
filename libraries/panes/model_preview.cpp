/*
 * Holds one library model in two forms, record and text, and carries changes between them.
 * SetModel fills in just enough identity for Refresh to find the model in the database and write
 * it out as text. SaveChanges goes the other way: it splits the text into lines, applies them to
 * the record, stores that and reads the text afresh. Both directions share model_ and text_, so a
 * model has to be set before an edit can be saved.
 */
#include "libraries/panes/model_preview.h"

#include "foundation/paths.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

bool TCModelPreview::SetModel(const std::string& path, const std::string& name) {
  // Starting from an empty record keeps anything of the model shown before out of the lookup in
  // Refresh.
  model_ = TCSpiceParameters();
  model_.identity.name = name;
  model_.identity.folder = GetDirectory(path);
  model_.identity.fileName = GetFileName(path);
  Refresh();
  return true;
}

void TCModelPreview::Refresh() {
  text_.clear();
  if (!GetVelmoranthDataBase().modelDataBase.FindComponentModel(model_)) return;
  std::vector<std::string> lines;
  if (!model_.WriteLines(lines, false, false)) return;
  for (const std::string& line : lines) text_ += line + "\r\n";
}

std::vector<std::string> TCModelPreview::SplitPreviewLines(const std::string& text, bool lineFeedEndsLine) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && !(lineFeedEndsLine && c == '\n')) {
      line += c;
      continue;
    }
    lines.push_back(std::move(line));
    // A moved-from string has no promised content, so it is emptied before the next line is
    // gathered.
    line.clear();
    // The LF of a CR LF pair is skipped here, or the pair could end two lines: "a\r\n\r\nb" gives
    // "a", "" and "b".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

bool TCModelPreview::ApplyTextLines(TCSpiceParameters& model, const std::vector<std::string>& lines) {
  const int32_t kind = model.identity.kind;
  const bool hasText = kind == TCDataBaseIdInfo::kModel || kind == TCDataBaseIdInfo::kSubcircuit ||
                       kind == TCDataBaseIdInfo::kLibraryBlock;
  if (!hasText || lines.empty()) return false;
  if (kind == TCDataBaseIdInfo::kModel) return model.ParseModelText(lines);
  // A shorter text drops the surplus items; those that remain keep their other fields, as only the
  // name is overwritten.
  model.items.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) model.items[i].name = lines[i];
  // The block's lines as read no longer say what it holds.
  model.libraryBlockLines.clear();
  return true;
}

bool TCModelPreview::ParseEditedText() {
  if (text_.empty()) return false;
  return ApplyTextLines(model_, SplitPreviewLines(text_));
}

bool TCModelPreview::SaveChanges() {
  const bool stored = !model_.identity.name.empty() && !model_.identity.fileName.empty() &&
                      ParseEditedText() &&
                      GetVelmoranthDataBase().modelDataBase.StoreModel(model_, -1);
  if (!stored) {
    // The text stays in the pane for the user to put right.
    vel::Ui().AddLogLine("Error", "The model " + model_.identity.name +
                                      " was not stored: its text could not be read or its library written");
    return false;
  }
  Refresh();
  return true;
}
