// Block symbols: a rectangle with the pins of a subcircuit model or a
// schematic on its four sides, laid out on the drawing grid, and the
// commands that store one in a symbol file.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "foundation/library_change_notice.h"
#include "foundation/paths.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/graphic_settings.h"

namespace {

constexpr const char* kBlankSymbolName = "Blank Symbol";
constexpr const char* kUserSymbolFileName = "UserSymbols.qvm";

// Pin kinds by side: where the pin's stub points.
constexpr int16_t kTopPin = 3;
constexpr int16_t kBottomPin = 4;
constexpr int16_t kLeftPin = 5;
constexpr int16_t kRightPin = 6;

// The id of the next pin named `name` (ignoring case) that no side has
// placed yet; -1 when there is none. Two pins of one name are two pins:
// the record's first-match lookup would give the first one twice and leave
// the second off the block. The names are indexed once, so a block of
// thousands of pins is not a scan of the list per pin.
class UnplacedPinIds {
 public:
  explicit UnplacedPinIds(const TCCreateSymbolFromSchematicData& request) {
    if (request.pinNames.size() != request.pinIds.size()) {
      uneven_ = true;
      return;
    }
    for (size_t i = 0; i < request.pinNames.size(); ++i) {
      byName_[ToLowerAscii(request.pinNames[i])].ids.push_back(request.pinIds[i]);
    }
  }
  int Next(const std::string& name, const std::vector<bool>& placed) {
    if (uneven_) return -1;
    const auto found = byName_.find(ToLowerAscii(name));
    if (found == byName_.end()) return -1;
    Pins& pins = found->second;
    // Placed pins stay placed: those before the cursor are never looked
    // at again.
    for (; pins.cursor < pins.ids.size(); ++pins.cursor) {
      const int id = pins.ids[pins.cursor];
      if (id < 0 || static_cast<size_t>(id) >= placed.size()) return -1;
      if (!placed[static_cast<size_t>(id)]) return id;
    }
    return -1;
  }

 private:
  struct Pins {
    std::vector<int> ids;  // in list order
    size_t cursor = 0;
  };
  std::unordered_map<std::string, Pins> byName_;
  bool uneven_ = false;
};

// The part data and extension values every block symbol carries.
void SetBlockSymbolExtras(TCSchematicObjectData& record, const std::string& symbolName) {
  record.componentInfo.list.items.clear();
  record.componentInfo.list.items.emplace_back("(Package Name)", symbolName, 0.0F);
  record.extension.Values.assign(TCSchematicObjectData::kExtensionValueCount, 0.0F);
  record.extension.Values[0] = 1.0F;
  record.extension.Values[1] = 1.0F;
}

// "Blank Symbol", which a new symbol file holds, goes once a real symbol
// is there.
void RemoveBlankSymbol(TCVelmoranthDataBase& db, int fileIndex) {
  TCSymbolDataBaseData* file = db.SymbolFile(fileIndex);
  if (file == nullptr) return;
  const int blank = file->FindSymbol(kBlankSymbolName);
  if (blank >= 0) db.RemoveSymbol(fileIndex, blank);
}

// The index of the symbol file at `path`, made (and listed) when it is not
// listed; -1 when it cannot be.
int EnsureSymbolFile(TCVelmoranthDataBase& db, const std::string& path) {
  int index = db.FindSymbolLibrary(path);
  if (index >= 0) return index;
  if (!db.CreateSymbolFile(path)) return -1;
  return db.FindSymbolLibrary(path);
}

}  // namespace

bool TCVelmoranthDataBase::BuildBlockSymbol(const TCCreateSymbolFromSchematicData& request,
                                            TCSchematicObjectData& symbol) {
  return BuildBlockSymbolOnGrid(request, symbol, std::max(1, vel::GetGraphicSettings().draw.gridSize));
}

bool TCVelmoranthDataBase::BuildBlockSymbolOnGrid(const TCCreateSymbolFromSchematicData& request,
                                                  TCSchematicObjectData& symbol, int32_t grid) {
  if (grid <= 0) return false;
  const int64_t g = grid;
  const int64_t top = static_cast<int64_t>(request.topPins.size());
  const int64_t bottom = static_cast<int64_t>(request.bottomPins.size());
  const int64_t left = static_cast<int64_t>(request.leftPins.size());
  const int64_t right = static_cast<int64_t>(request.rightPins.size());
  const int64_t k = std::max(left, right);
  // An even number of side pins leaves the middle row free, so the block
  // has a centre line without a pin on it.
  const bool middleGap = k % 2 == 0;
  const int64_t rows = middleGap ? k + 2 : k + 1;
  const int64_t cols = std::max(top, bottom) + 1;
  const int64_t height = g * rows;
  const int64_t width = g * cols;
  // A block that does not fit the 16-bit size would wrap into nonsense.
  if (height > std::numeric_limits<int16_t>::max() || width > std::numeric_limits<int16_t>::max()) {
    return false;
  }
  const int32_t h = static_cast<int32_t>(height / 2);
  const int32_t w = static_cast<int32_t>(width);
  const int pinCount = request.PinCount();
  if (top + bottom + left + right != pinCount) return false;

  // Laid out on a scratch record so a refusal leaves `symbol` as it was.
  std::vector<TCSchematicPinData> pins(static_cast<size_t>(pinCount));
  std::vector<bool> placed(static_cast<size_t>(pinCount), false);
  UnplacedPinIds unplaced(request);
  struct Side {
    const std::vector<std::string>* names;
    int16_t kind;
  };
  const Side sides[] = {{&request.leftPins, kLeftPin},
                        {&request.bottomPins, kBottomPin},
                        {&request.rightPins, kRightPin},
                        {&request.topPins, kTopPin}};
  for (const Side& side : sides) {
    for (size_t j = 0; j < side.names->size(); ++j) {
      const int id = unplaced.Next((*side.names)[j], placed);
      if (id < 0) return false;
      placed[static_cast<size_t>(id)] = true;
      TCSchematicPinData& pin = pins[static_cast<size_t>(id)];
      pin.parts.assign(TCSchematicPinData::kComponentPartCount, TCGraphicPinObjectData{});
      pin.objectKind = side.kind;
      pin.visible = 1;
      pin.secondPoint = vel::Point(0, h);
      pin.parts[TCSchematicPinData::kPinName].text = (*side.names)[j];
      pin.parts[TCSchematicPinData::kPinNumber].text = std::to_string(id + 1);
      const int32_t step = static_cast<int32_t>(j) * grid;
      int32_t y = grid - h + step;
      // The left count decides where the gap falls, on both sides.
      if (middleGap && static_cast<int64_t>(j) >= left / 2) y += grid;
      switch (side.kind) {
        case kLeftPin: pin.firstPoint = vel::Point(0, y); break;
        case kRightPin: pin.firstPoint = vel::Point(w, y); break;
        case kBottomPin: pin.firstPoint = vel::Point(grid + step, h); break;
        default: pin.firstPoint = vel::Point(grid + step, -h); break;
      }
    }
  }

  symbol.height = static_cast<int16_t>(height);
  symbol.width = static_cast<int16_t>(width);
  symbol.secondPoint = vel::Point(0, h);
  symbol.drawingOffset = vel::Point(0, 0);
  symbol.pins = std::move(pins);
  symbol.symbol.lines = {
      TCLineData::Line(vel::Point(0, 0), vel::Point(0, -h)),
      TCLineData::Line(vel::Point(0, 0), vel::Point(0, h)),
      TCLineData::Line(vel::Point(0, h), vel::Point(w, h)),
      TCLineData::Line(vel::Point(w, -h), vel::Point(w, h)),
      TCLineData::Line(vel::Point(w, -h), vel::Point(0, -h)),
  };
  // Drawable at once, as a loaded symbol is.
  for (TCLineData& line : symbol.symbol.lines) line.Rasterise();
  symbol.vectorSymbol = 1;
  return true;
}

TCVelmoranthDataBase::SymbolForModelOutcome TCVelmoranthDataBase::RunCreateSymbolForModel() {
  using Outcome = SymbolForModelOutcome;
  TCCreateSymbolFromSchematicData& request = GetCreateSymbolRecord();
  if (request.symbolFilePath.empty()) request.symbolFilePath = GetSystemFolder() + kUserSymbolFileName;
  const CreateSymbolForModelDialog& dialog = GetCreateSymbolForModelDialog();
  if (!dialog) return Outcome::kFailed;
  TCCreateSymbolFromSchematicData answers;
  answers.Copy(request);
  if (!dialog(answers)) return Outcome::kCancelled;
  request.Copy(answers);

  const int fileIndex = EnsureSymbolFile(*this, request.symbolFilePath);
  if (fileIndex < 0) return Outcome::kFailed;

  TCSchematicObjectData record;
  record.SetLabelCount(4);
  record.symbol.symbolName = request.symbolName;
  record.symbol.libraryFile = GetFileName(request.symbolFilePath);
  record.symbol.libraryFolder = GetDirectory(request.symbolFilePath);
  record.symbol.schematicPath.clear();
  record.modelKind = TCSchematicObjectData::kSubcircuitModel;
  record.componentKind = 20;
  TCDataBaseIdInfo& model = record.model.identity;
  model.kind = TCDataBaseIdInfo::kSubcircuit;
  model.keyword = "SUBCKT";
  model.modelType = "X";
  model.name = request.modelName;
  model.fileName = GetFileName(request.modelFilePath);
  model.folder = GetDirectory(request.modelFilePath);
  // Only to fill the model from its library when it is there; a model
  // not found still gets its symbol.
  modelDataBase.FindComponentModel(record.model);
  record.LabelAt(1).text = request.modelName;
  record.LabelAt(1).visible = 1;
  record.LabelAt(2).text = request.modelName;
  record.LabelAt(2).visible = 0;
  record.LabelAt(0).text = request.symbolName;
  record.LabelAt(3).visible = 1;
  SetBlockSymbolExtras(record, request.symbolName);
  record.SyncValueLabelFromModel();
  record.SyncModelLabels();

  if (!BuildBlockSymbol(request, record)) return Outcome::kFailed;
  if (!symbolDataBase.StoreSymbol(record, false, -1)) return Outcome::kFailed;
  const int storedIn = FindSymbolLibrary(request.symbolFilePath);
  RemoveBlankSymbol(*this, storedIn);
  // The user made it to use it: the tree shows it chosen.
  if (const TCSymbolDataBaseData* file = SymbolFile(storedIn)) {
    if (const TCSchematicObjectData* made = file->Symbol(file->FindSymbol(request.symbolName))) {
      NotifySymbolTreeItemSelected(made->spareInt);
    }
  }
  return Outcome::kCreated;
}

bool TCVelmoranthDataBase::CreateSymbolFromSchematic(const TCCreateSymbolFromSchematicData& request) {
  if (EnsureSymbolFile(*this, request.symbolFilePath) < 0) return false;

  TCSchematicObjectData record;
  record.SetLabelCount(4);
  record.symbol.symbolName = request.symbolName;
  record.symbol.libraryFile = GetFileName(request.symbolFilePath);
  record.symbol.libraryFolder = GetDirectory(request.symbolFilePath);
  record.symbol.schematicPath = request.schematicPath;
  record.modelKind = TCSchematicObjectData::kSchematicModel;
  record.LabelAt(1).text = request.symbolName;
  record.LabelAt(0).text = request.symbolName;
  record.LabelAt(3).visible = 1;
  record.LabelAt(2).visible = 1;
  SetBlockSymbolExtras(record, request.symbolName);

  if (!BuildBlockSymbol(request, record)) return false;
  if (!symbolDataBase.StoreSymbol(record, false, -1)) return false;
  RemoveBlankSymbol(*this, FindSymbolLibrary(request.symbolFilePath));
  return true;
}

bool TCVelmoranthDataBase::AttachSchematicToSymbol(const std::string& schematicPath,
                                                   TCSchematicObjectData& component) {
  TCSchematicObjectData scratch;
  scratch.symbol.symbolName = component.symbol.symbolName;
  scratch.symbol.libraryFile = component.symbol.libraryFile;
  scratch.symbol.libraryFolder = component.symbol.libraryFolder;
  if (!symbolDataBase.FindSymbol(scratch)) return false;

  const std::string name = RemoveExtension(GetFileName(schematicPath));
  const std::string userFile = GetSystemFolder() + kUserSymbolFileName;
  scratch.symbol.symbolName = name;
  scratch.symbol.libraryFile = kUserSymbolFileName;
  scratch.symbol.libraryFolder = GetSystemFolder();
  scratch.symbol.schematicPath = schematicPath;
  scratch.SetSubcircuitName(name);
  SetSpiceNameFromAttachment(scratch);

  if (EnsureSymbolFile(*this, userFile) < 0) return false;
  if (!symbolDataBase.StoreSymbol(scratch, false, -1)) return false;

  component.symbol.symbolName = scratch.symbol.symbolName;
  component.symbol.libraryFile = scratch.symbol.libraryFile;
  component.symbol.libraryFolder = scratch.symbol.libraryFolder;
  component.symbol.schematicPath = schematicPath;
  component.SetSubcircuitName(name);
  RemoveBlankSymbol(*this, FindSymbolLibrary(userFile));
  return true;
}

bool TCVelmoranthDataBase::SetSpiceNameFromAttachment(TCSchematicObjectData& record) {
  if (record.modelKind != TCSchematicObjectData::kSchematicModel) return true;
  if (record.LabelCount() < 2) record.SetLabelCount(2);
  record.LabelAt(1).text = record.symbol.symbolName;
  record.SyncModelName();
  record.SyncModelLabels();
  return true;
}
