// The re-run corner file of one model: three blocks of instance lines that
// the re-run analysis applies to the nominal model in turn, weak first,
// then nominal, then strong. Each line carries one parameter value and the
// name of the nominal model it belongs to.

#include <string>
#include <vector>

#include "foundation/device_tables.h"
#include "foundation/entry_names.h"
#include "foundation/file_helpers.h"
#include "foundation/file_name_check.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/text_file_write.h"
#include "platform/ui_services.h"

namespace {

// A stored corner is taken as it is; a missing one is built from the
// nominal model and its corner description.
TCSpiceParameters* FindOrBuildCorner(TCModelDataBase& models, const TCSpiceParameters& corner) {
  return models.FindModelParameters(corner, true);
}

class ReRunText {
 public:
  void Line(const std::string& line) {
    text_ += line;
    text_ += "\r\n";
  }
  void Block(const char* title, const std::vector<std::string>& lines) {
    Line(std::string(".ReRun ") + title);
    for (const std::string& line : lines) {
      if (!line.empty()) Line(line);
    }
    Line(".RREnd");
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The instance letter of `model`: an "ako:" model without a device type
// of its own takes that of the model it refers to, in the same library,
// by its nominal name as the reader named it (a chain of references is
// followed a few steps, never round a loop).
char DeviceLetterOf(TCModelDataBase& models, const TCSpiceParameters& model) {
  constexpr int kMostReferences = 8;
  const TCSpiceParameters* at = &model;
  for (int step = 0; step < kMostReferences; ++step) {
    const char letter = at->GetDeviceLetter();
    const std::string_view reference = AkoReference(at->identity.modelType);
    if (letter != '?' || reference.empty()) return letter;
    TCSpiceParameters lookup;
    lookup.identity.folder = model.identity.folder;
    lookup.identity.fileName = model.identity.fileName;
    lookup.identity.name =
        std::string(reference) + (HasCornerSuffix(reference) ? "" : std::string(kNominalCornerSuffix));
    at = models.FindModelParameters(lookup, false);
    if (at == nullptr) return '?';
  }
  return '?';
}

}  // namespace

std::string TCVelmoranthDataBase::WriteReRunModelFile(const std::string& folder, const std::string& fileName,
                                                      const std::string& modelName) {
  if (modelName.size() < kCornerSuffixLength) return {};
  const std::string base = modelName.substr(0, modelName.size() - kCornerSuffixLength);
  // The model name becomes a file name: one read from a library must not
  // lead the file out of the folder or make a name the folder refuses.
  if (!IsSafeFileName(base + ".rrn")) {
    vel::Ui().AddLogLine("Warning", "No re-run file for " + modelName + ": the name cannot be a file name");
    return {};
  }

  TCSpiceParameters lookup;
  lookup.identity.folder = folder;
  lookup.identity.fileName = fileName;
  lookup.identity.name = base + std::string(kNominalCornerSuffix);
  const TCSpiceParameters* found = modelDataBase.FindModelParameters(lookup, false);
  if (found == nullptr) return {};
  // Re-run lines set model parameters; a subcircuit or a library block has
  // none to set, and its text lines would become nonsense lines.
  if (found->identity.kind != TCDataBaseIdInfo::kModel) {
    vel::Ui().AddLogLine("Warning", "No re-run file for " + modelName + ": it is not a .MODEL");
    return {};
  }
  TCSpiceParameters nominal = *found;
  const char letter = DeviceLetterOf(modelDataBase, nominal);

  nominal.Rename(base + "_XW");
  const TCSpiceParameters* weak = FindOrBuildCorner(modelDataBase, nominal);
  if (weak == nullptr) return {};

  ReRunText text;
  // A parameter the weak corner leaves alone stays out of the nominal
  // block too, so that every block moves the same parameters.
  std::vector<std::string> lines;
  weak->BuildReRunLines(lines, letter);
  for (size_t i = 0; i < lines.size() && i < weak->items.size(); ++i) {
    nominal.SetParameterEnabled(weak->items[i].name, !lines[i].empty());
  }
  text.Block("WeakModel", lines);
  text.Line("*");

  nominal.Rename(base + std::string(kNominalCornerSuffix));
  nominal.BuildReRunLines(lines, letter);
  text.Block("NominalModel", lines);
  text.Line("*");

  nominal.Rename(base + "_XS");
  const TCSpiceParameters* strong = FindOrBuildCorner(modelDataBase, nominal);
  if (strong != nullptr) {
    strong->BuildReRunLines(lines, letter);
    text.Block("StrongModel", lines);
  }
  const std::string path = folder + base + ".rrn";
  if (!vel::WriteTextFileSafely(ResolveStoredPath(path), text.Text())) return {};
  return strong != nullptr ? path : std::string();
}
