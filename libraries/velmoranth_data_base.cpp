#include "libraries/velmoranth_data_base.h"

#include <optional>
#include <stdexcept>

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

void TCVelmoranthDataBase::Serialize(vel::Archive& ar) {
  if (!TransferRecordClassTag(ar, StaticRuntimeClass())) return;
  databaseLocations.Serialize(ar);
  libraryLocations.Serialize(ar);
  clipboard.Serialize(ar);
}

TCSchematicObjectData& TCVelmoranthDataBase::BuiltinEntryAt(int index) {
  TCSchematicObjectData* entry = BuiltinEntry(index);
  if (entry == nullptr) {
    throw std::invalid_argument("no built-in entry " + std::to_string(index));
  }
  return *entry;
}

std::string TCVelmoranthDataBase::DeviceLetter(int index) const {
  const std::string* letter = ElementAt(deviceLetters, index);
  return letter != nullptr ? *letter : std::string();
}

std::string TCVelmoranthDataBase::AcDisplayFormat(int index) const {
  const std::string* format = ElementAt(acDisplayFormats, index);
  return format != nullptr ? *format : std::string();
}

int32_t TCVelmoranthDataBase::DeviceQuantityCount(int index) const {
  const int32_t* count = ElementAt(deviceQuantityCounts, index);
  return count != nullptr ? *count : 0;
}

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
  static const std::string kNone;
  const int index = static_cast<int>(which);
  if (index < 0 || index >= kDefaultNameCount) return kNone;
  return defaultNames[static_cast<size_t>(index)];
}

void TCVelmoranthDataBase::BuildBuiltinDrawings() {}

void TCVelmoranthDataBase::SizeWaveformEntry(int32_t, int32_t) {}

// ---- the process-wide object ----------------------------------------------

namespace {

// Made on first use rather than at static construction, so no other
// static's constructor can reach it before it exists.
std::optional<TCVelmoranthDataBase>& Instance() {
  static std::optional<TCVelmoranthDataBase> instance;
  return instance;
}

}  // namespace

TCVelmoranthDataBase& GetVelmoranthDataBase() {
  std::optional<TCVelmoranthDataBase>& instance = Instance();
  if (!instance.has_value()) instance.emplace();
  return *instance;
}

void ResetVelmoranthDataBase() { Instance().emplace(); }
