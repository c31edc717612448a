/*
 * Holds the program's library state in one lazily made object and implements its basic lookups,
 * its set-up record and the shaping of the graph box. Lookups by index go through bounds-checked
 * access and answer with null, an empty text or 0, while BuiltinEntryAt throws. Nested lookups
 * find the container first and then the entry in it. Several tables start out empty or blank and
 * hold useful values only after the built-in drawings have been built or a file loaded.
 */
#include "libraries/velmoranth_data_base.h"

#include <optional>
#include <stdexcept>

#include "libraries/builtin_drawing_link.h"
#include "libraries/record_class_tag.h"

VEL_IMPLEMENT_SERIAL(TCVelmoranthDataBase, 100)

TCVelmoranthDataBase::TCVelmoranthDataBase()
    : defaultNames{"Velmoranth.lib",
                   "Velmoranth.qvm",
                   "Velmoranth.qvl",
                   "Velmoranth.jml",
                   "Velmoranth.jkl",
                   "Velmoranth.qvc",
                   "VelmoranthModelList.txt",
                   "VelmoranthSymbolList.txt",
                   "VelmoranthCircuitList.txt",
                   "Velmoranth.jdb",
                   "Velmoranth.jcb",
                   "Velmoranth.jff",
                   "Velmoranth.jef",
                   "Velmoranth.qvi",
                   "Parameters.lib",
                   "ParamDefs_xn"},
      builtinTable(kBuiltinEntryCount),
      deviceLetters(kBuiltinEntryCount) {}

// The order of the three records is the file's layout; changing it would make existing set-up
// files unreadable.
void TCVelmoranthDataBase::Serialize(vel::Archive& ar) {
  if (!TransferRecordClassTag(ar, StaticRuntimeClass())) return;
  databaseLocations.Serialize(ar);
  libraryLocations.Serialize(ar);
  clipboard.Serialize(ar);
}

// With the table at its initial 183 entries, index 182 is the last one accepted and 183 throws.
TCSchematicObjectData& TCVelmoranthDataBase::BuiltinEntryAt(int index) {
  TCSchematicObjectData* entry = BuiltinEntry(index);
  if (entry == nullptr) {
    throw std::invalid_argument("no built-in entry " + std::to_string(index));
  }
  return *entry;
}

// An empty answer can also mean an entry whose letter is not filled in yet: the constructor sizes
// the table with empty texts.
std::string TCVelmoranthDataBase::DeviceLetter(int index) const {
  const std::string* letter = ElementAt(deviceLetters, index);
  return letter != nullptr ? *letter : std::string();
}

// The list is empty until SetACDisplayFormats or a registered build fills it; from the former,
// index 0 gives "MAG" and 7 gives "DbRads".
std::string TCVelmoranthDataBase::AcDisplayFormat(int index) const {
  const std::string* format = ElementAt(acDisplayFormats, index);
  return format != nullptr ? *format : std::string();
}

int32_t TCVelmoranthDataBase::DeviceQuantityCount(int index) const {
  const int32_t* count = ElementAt(deviceQuantityCounts, index);
  return count != nullptr ? *count : 0;
}

// The pointer leads into the database's own storage, so it must not be kept across changes to the
// lists or a reset.
TCSchematicObjectData* TCVelmoranthDataBase::Symbol(int fileIndex, int symbolIndex) {
  TCSymbolDataBaseData* file = SymbolFile(fileIndex);
  return file != nullptr ? file->Symbol(symbolIndex) : nullptr;
}

TCSpiceParameters* TCVelmoranthDataBase::Model(int libraryIndex, int modelIndex) {
  TCModelDataBaseData* library = ModelLibrary(libraryIndex);
  return library != nullptr ? library->Model(modelIndex) : nullptr;
}

TCCircuitsNameData* TCVelmoranthDataBase::Circuit(int folderIndex, int circuitIndex) {
  TCCircuitsDataBaseData* folderEntry = CircuitFolder(folderIndex);
  return folderEntry != nullptr ? folderEntry->Circuit(circuitIndex) : nullptr;
}

const std::string& TCVelmoranthDataBase::DefaultFileName(DefaultName which) const {
  // Static, so the returned reference stays good after the call.
  static const std::string kNone;
  const int index = static_cast<int>(which);
  // kDefaultNameCount is itself a value of the enum, 16, and is turned away here along with
  // negative values.
  if (index < 0 || index >= kDefaultNameCount) return kNone;
  return defaultNames[static_cast<size_t>(index)];
}

namespace {

constexpr int kGraphBoxEntry = 2;
constexpr int kGraphBoxLabels = 5;
// The handle sits this many drawing units in from the right edge.
constexpr float kGraphHandleInset = 16.0f;

}  // namespace

void TCVelmoranthDataBase::BuildBuiltinDrawings() {
  // A registered build has to fill the AC display formats itself, as they are set here only when
  // there is none.
  if (BuiltinDrawingBuild build = GetBuiltinDrawingBuild()) {
    build(*this);
  } else {
    SetACDisplayFormats();
  }
}

// With a width of 400 and the drawing scale at 2, the handle's x is 400 - 16 * 2 = 368; a width of
// 20 gives -12.
void TCVelmoranthDataBase::SizeWaveformEntry(int32_t width, int32_t height) {
  TCSchematicObjectData& graph = BuiltinEntryAt(kGraphBoxEntry);
  // Checked before anything changes.
  for (size_t j = 0; j < kGraphBoxLabels; ++j) graph.LabelAt(j).LabelLocationsAt(0).At(0);
  graph.width = static_cast<int16_t>(width);
  graph.height = static_cast<int16_t>(height);
  // Drops extra pins or adds a missing one, so that pins[0] exists and is the entry's single pin.
  graph.pins.resize(1);
  TCSchematicPinData& handle = graph.pins[0];
  handle.visible = 0;
  // Signed: a graph narrower than the inset keeps a handle left of its
  // origin that can still be dragged, where a wrapped value would put it
  // out of reach.
  handle.firstPoint.x = static_cast<int32_t>(static_cast<float>(width) - kGraphHandleInset * drawingScale);
  handle.firstPoint.y = height;
  // Labels 3 and 4 start 8 units past the right edge: x is 408 for a width of 400.
  const int32_t right = width + 8;
  const vel::Point anchors[kGraphBoxLabels] = {{0, -102}, {0, -40}, {0, -72}, {right, -102}, {right, -128}};
  for (size_t j = 0; j < kGraphBoxLabels; ++j) graph.LabelAt(j).LabelLocationsAt(0).At(0) = anchors[j];
}

void TCVelmoranthDataBase::SetACDisplayFormats() {
  // The position in this list is the index AcDisplayFormat takes, so reordering changes what
  // stored or passed indices mean. Assigning replaces the list, so a repeated call adds no
  // duplicates.
  acDisplayFormats = {"MAG", "DB", "DEGS", "RADS", "MagDegs", "DbDegs", "MagRads", "DbRads"};
}

// ---- the process-wide object ----------------------------------------------

namespace {

// Made on first use rather than at static construction, so no other
// static's constructor can reach it before it exists.
std::optional<TCVelmoranthDataBase>& Instance() {
  static std::optional<TCVelmoranthDataBase> instance;
  return instance;
}

}  // namespace

// The check and the creation take no lock, so calls have to stay on the user-interface thread.
TCVelmoranthDataBase& GetVelmoranthDataBase() {
  std::optional<TCVelmoranthDataBase>& instance = Instance();
  if (!instance.has_value()) instance.emplace();
  return *instance;
}

// Destroys the present object, if there is one, before the new one is built in its storage. Should
// that construction throw, the holder is left empty and the next GetVelmoranthDataBase makes the
// object.
void ResetVelmoranthDataBase() { Instance().emplace(); }
