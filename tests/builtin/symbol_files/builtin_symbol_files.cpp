#include "tests/builtin/symbol_files/builtin_symbol_files.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "document/velmoranth_doc.h"
#include "builtin/symbols/symbol_file_entries.h"
#include "document/schematic_template.h"
#include "libraries/record_class_tag.h"
#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/archive.h"
#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace vel::testing {

namespace {

constexpr int32_t kGrid = 16;  // page units between the pins of a block symbol
constexpr int kFirstBlock = 119;
constexpr int kLastBlock = 137;
constexpr int kOpAmp = 68;
constexpr int kDigitalInvertor = 79;
constexpr int kFourPinSubcircuit = 90;
constexpr int kThreePinSubcircuit = 92;
constexpr uint8_t kAnalogOutput = TCSchematicPinData::kAnalogOutput;
constexpr uint8_t kDigitalOutput = TCSchematicPinData::kDigitalOutput;
// The folders a shipped file names, as the data folder's macros: a symbol
// file's reader names each symbol by the folder it read the file from, and
// a schematic's working files follow the path it is opened from, so what
// the files hold only has to mean the same on every machine.
const std::string kShippedSymbolFolder = "<system>";
const std::string kShippedSchematicFolder = "<default>";
const std::string kShippedExamplesFolder = "<examples>";

struct Pin {
  const char* name;
  const char* number;
  uint8_t type = 0;  // the pin's electrical type (the name part's flagB)
};

// One undrawn entry: the drawn entry whose part it starts from (-1: the
// entry itself), its pins in node order, which side each goes on, and the
// model it places with.
struct UndrawnPart {
  int entry;
  int startFrom;
  const char* model;  // label 1 and 2 text; the model name adds "_XN"
  std::vector<Pin> pins;
  std::vector<std::string> left, bottom, right, top;
};

// The op-amps of 7, 8 and 14 pins are the single op-amp of entry 68 with
// offset-null pins, as a dual and as a quad, numbered as their packages.
const std::vector<UndrawnPart>& UndrawnParts() {
  static const std::vector<UndrawnPart> parts = {
      {69, kOpAmp, "OPA27N",
       {{"+", "3"}, {"-", "2"}, {"VCC", "7"}, {"VEE", "4"}, {"OUT", "6"}, {"N1", "1"}, {"N2", "5"}},
       {"+", "-"}, {"VEE", "N2"}, {"OUT"}, {"VCC", "N1"}},
      {70, kOpAmp, "OPA27x2",
       {{"+A", "3"}, {"-A", "2"}, {"OUTA", "1"}, {"+B", "5"}, {"-B", "6"}, {"OUTB", "7"}, {"VCC", "8"},
        {"VEE", "4"}},
       {"+A", "-A", "+B", "-B"}, {"VEE"}, {"OUTA", "OUTB"}, {"VCC"}},
      {71, kOpAmp, "OPA27x4",
       {{"+A", "3"}, {"-A", "2"}, {"OUTA", "1"}, {"+B", "5"}, {"-B", "6"}, {"OUTB", "7"}, {"+C", "10"},
        {"-C", "9"}, {"OUTC", "8"}, {"+D", "12"}, {"-D", "13"}, {"OUTD", "14"}, {"VCC", "4"}, {"VEE", "11"}},
       {"+A", "-A", "+B", "-B", "+C", "-C", "+D", "-D"}, {"VEE"}, {"OUTA", "OUTB", "OUTC", "OUTD"}, {"VCC"}},
      // An analogue input with hysteresis, a digital output.
      {80, kDigitalInvertor, "SCHMITT", {{"in", "1"}, {"out", "2", kDigitalOutput}}, {"in"}, {}, {"out"}, {}},
      // The lossless line: a port of two pins at each end.
      {112, -1, nullptr, {{"A+", "1"}, {"A-", "2"}, {"B+", "3"}, {"B-", "4"}}, {"A+", "A-"}, {}, {"B+", "B-"}, {}},
      // The optocoupler as its four-pin package, LED in, transistor out:
      // a subcircuit part of four pins as the dual-gate MOSFET is.
      {113, kFourPinSubcircuit, "OptoCoupler", {{"A", "1"}, {"K", "2"}, {"C", "4"}, {"E", "3"}}, {"A", "K"}, {}, {"C", "E"}, {}},
      // The Darlingtons: subcircuit parts of three pins as the unijunction
      // is, pinned as the transistors.
      {114, kThreePinSubcircuit, "DarlingtonNPN", {{"c", "1"}, {"b", "2"}, {"e", "3"}}, {"b"}, {"e"}, {}, {"c"}},
      {115, kThreePinSubcircuit, "DarlingtonPNP", {{"c", "1"}, {"b", "2"}, {"e", "3"}}, {"b"}, {"e"}, {}, {"c"}},
      // The uniform RC line: its two ends and the node its capacitance
      // goes to.
      {182, -1, "URC", {{"1", "1"}, {"2", "2"}, {"C", "3"}}, {"1"}, {"C"}, {"2"}, {}},
  };
  return parts;
}

// The pins of the N-pin block around its edges: down the left, along the
// bottom, up the right, back along the top.
UndrawnPart BlockPart(int entry, int pinCount) {
  UndrawnPart part{entry, -1, nullptr, {}, {}, {}, {}, {}};
  std::vector<std::string> numbers;
  for (int i = 1; i <= pinCount; ++i) numbers.push_back(std::to_string(i));
  const int perSide = pinCount / 4;
  const int extra = pinCount % 4;
  const int counts[4] = {perSide + (extra > 0), perSide + (extra > 2), perSide + (extra > 1), perSide};
  std::vector<std::string>* sides[4] = {&part.left, &part.bottom, &part.right, &part.top};
  size_t next = 0;
  for (int side = 0; side < 4; ++side) {
    for (int i = 0; i < counts[side]; ++i) sides[side]->push_back(numbers[next++]);
  }
  return part;
}

TCSchematicObjectData DrawUndrawn(const UndrawnPart& part) {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  const TCSchematicObjectData& own = library.BuiltinEntryAt(part.entry);
  const std::string symbolName = vel::builtin::SymbolSourceOfEntry(library, part.entry).symbolName;
  TCSchematicObjectData record = part.startFrom >= 0 ? library.BuiltinEntryAt(part.startFrom) : own;
  record.symbol.symbolName = symbolName;
  record.symbol.schematicPath = own.symbol.schematicPath;
  record.objectKind = static_cast<int16_t>(part.entry);
  record.model.identity.fileName = own.model.identity.fileName;

  TCCreateSymbolFromSchematicData request;
  request.symbolName = symbolName;
  const bool block = part.pins.empty();
  const size_t count = block ? part.left.size() + part.bottom.size() + part.right.size() + part.top.size()
                             : part.pins.size();
  for (size_t i = 0; i < count; ++i) {
    request.pinNames.push_back(block ? std::to_string(i + 1) : part.pins[i].name);
    request.pinIds.push_back(static_cast<int32_t>(i));
  }
  request.leftPins = part.left;
  request.bottomPins = part.bottom;
  request.rightPins = part.right;
  request.topPins = part.top;
  if (!TCVelmoranthDataBase::BuildBlockSymbolOnGrid(request, record, kGrid)) {
    std::fprintf(stderr, "entry %d: the block layout refused its pins\n", part.entry);
    return record;
  }
  for (size_t i = 0; i < record.pins.size(); ++i) {
    TCSchematicPinData& pin = record.pins[i];
    pin.PartAt(TCSchematicPinData::kVoltage).text = "?V";
    pin.PartAt(TCSchematicPinData::kCurrent).text = "?A";
    if (block) {
      // As the drawn blocks: the second pin is "-", the others unnamed.
      pin.PartAt(TCSchematicPinData::kPinName).text = i == 1 ? "-" : "";
    } else {
      pin.PartAt(TCSchematicPinData::kPinNumber).text = part.pins[i].number;
      pin.PartAt(TCSchematicPinData::kPinName).flagB = part.pins[i].type;
    }
  }
  if (part.model != nullptr) {
    record.LabelAt(1).text = part.model;
    record.LabelAt(2).text = part.model;
    record.model.identity.name = std::string(part.model) + "_XN";
  }
  if (part.entry == 112) {
    // A T element: its impedance and delay are its values, no model.
    record.componentKind = 42;
    record.modelLabelSync = 0;
    record.model.hasValues = 0;
    record.model.identity.name.clear();
    record.SetLabelCount(12);
    const char* names[] = {"Z0", "Td", "F", "NL"};
    const char* values[] = {"50", "10n", "", ""};
    for (size_t i = 0; i < 4; ++i) {
      record.LabelAt(4 + i).name = names[i];
      record.LabelAt(4 + i).value = values[i];
    }
    record.LabelAt(1).text = "T";
    record.LabelAt(2).text = "Z0=50 Td=10n";
    record.LabelAt(3).text = "T?";
    record.LabelAt(3).visible = 1;
  }
  if (part.entry == 113) record.LabelAt(3).text = "X?";
  if (part.entry == 182) {
    // A U element: its model, its length in metres and its lumps.
    record.componentKind = 45;
    record.SetLabelCount(6);
    record.LabelAt(4).name = "L";
    record.LabelAt(4).value = "1";
    record.LabelAt(5).name = "N";
    record.LabelAt(5).value = "10";
    record.LabelAt(3).text = "U?";
    record.LabelAt(1).visible = 1;
    record.LabelAt(3).visible = 1;
  }
  record.LabelAt(0).text = symbolName;
  return record;
}

}  // namespace

const std::vector<int>& UndrawnEntriesWithSymbols() {
  static const std::vector<int> entries = [] {
    std::vector<int> list;
    for (const UndrawnPart& part : UndrawnParts()) list.push_back(part.entry);
    for (int entry = 134; entry <= kLastBlock; ++entry) list.push_back(entry);
    return list;
  }();
  return entries;
}

std::map<std::string, std::vector<TCSchematicObjectData>> BuiltinSymbolFiles() {
  TCVelmoranthDataBase& library = GetVelmoranthDataBase();
  std::map<int, TCSchematicObjectData> undrawn;
  for (const UndrawnPart& part : UndrawnParts()) undrawn[part.entry] = DrawUndrawn(part);
  for (int entry = 134; entry <= kLastBlock; ++entry) {
    undrawn[entry] = DrawUndrawn(BlockPart(entry, entry - kFirstBlock + 2));
  }
  std::map<std::string, std::vector<TCSchematicObjectData>> files;
  for (int entry = 0; entry < TCVelmoranthDataBase::kBuiltinEntryCount; ++entry) {
    const std::string file = vel::builtin::SymbolSourceOfEntry(library, entry).file;
    if (file.empty()) continue;
    const auto drawn = undrawn.find(entry);
    TCSchematicObjectData symbol = drawn != undrawn.end() ? drawn->second : library.BuiltinEntryAt(entry);
    if (symbol.symbol.symbolName.empty() || symbol.symbol.lines.empty()) continue;
    // Found by file name wherever the data folder lies.
    symbol.model.identity.folder.clear();
    if (symbol.modelKind == TCSchematicObjectData::kSchematicModel) {
      symbol.symbol.schematicPath = "<default>" + symbol.symbol.symbolName + ".qvs";
    }
    files[file].push_back(std::move(symbol));
  }
  return files;
}

namespace {

// The symbol file form as the library writes it, each symbol naming the
// shipped folder.
bool WriteSymbolFileAsShipped(const std::string& path, const std::vector<TCSchematicObjectData>& symbols) {
  std::unique_ptr<vel::FileOutStream> stream = vel::FileOutStream::Begin(path);
  if (!stream) return false;
  try {
    vel::Archive ar(*stream, vel::Archive::Mode::Store);
    TransferRecordClassTag(ar, TCSymbolDataBaseDataList::StaticRuntimeClass());
    ar.WriteCount(symbols.size());
    for (TCSchematicObjectData symbol : symbols) {
      symbol.symbol.libraryFolder = kShippedSymbolFolder;
      symbol.Serialize(ar);
    }
    ar.Flush();
    stream->Commit();
  } catch (const vel::ArchiveException&) {
    return false;
  }
  return true;
}

// The working files and the parts' library folders as a schematic of the
// macro's folder names them wherever that folder lies, for a save to
// `path`: the paths of the machine that made the file mean nothing
// elsewhere, and the reader names the working files by the path it opens.
void NameAsShipped(TCVelmoranthDoc& doc, const std::string& path, const std::string& macroFolder) {
  const std::string name = std::filesystem::path(path).stem().string();
  const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
  doc.SetupWorkingFiles(path);
  doc.NameWorkingFiles(macroFolder + name + ".qvs");
  // Which the namer makes from the path's folder, macro expanded.
  doc.Data().m_runOutputBase = macroFolder + name + ".out";
  doc.Data().m_storedRunOutputBase.reset();
  for (const std::unique_ptr<TCSchematicManager>& page : doc.GetManagers()) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      TCSchematicObjectData& record = page->GetObjectAt(i).record;
      // Found by file name, as the shipped symbols' models are.
      record.model.identity.folder.clear();
      if (!record.symbol.libraryFolder.empty()) record.symbol.libraryFolder = kShippedSymbolFolder;
      // A block's schematic beside this one, by its name alone, as the
      // block's reader finds it.
      std::string& schematic = record.symbol.schematicPath;
      if (schematic.rfind(folder, 0) == 0) schematic.erase(0, folder.size());
    }
  }
}

}  // namespace

bool WriteBuiltinSymbolFiles(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(dataFolder) / "System");
  fs::create_directories(fs::path(dataFolder) / "Default");
  std::string list;
  bool ok = true;
  for (const auto& [name, symbols] : BuiltinSymbolFiles()) {
    ok = WriteSymbolFileAsShipped(dataFolder + "/System/" + name, symbols) && ok;
    list += name + "\r\n";
  }
  std::FILE* out = std::fopen((dataFolder + "/Default/VelmoranthSymbolList.txt").c_str(), "wb");
  if (out == nullptr) return false;
  ok = std::fwrite(list.data(), 1, list.size(), out) == list.size() && ok;
  return std::fclose(out) == 0 && ok;
}

// Closing a schematic writes its project workspace and create-symbol
// settings beside it; the data folder ships the schematic alone.
void CloseAsShipped(TCVelmoranthDoc& doc, const std::string& path) {
  doc.OnCloseDocument();
  const std::filesystem::path schematic(path);
  std::error_code gone;
  std::filesystem::remove(schematic.parent_path() / (schematic.stem().string() + "ProjectWorkspace.jws"), gone);
  std::filesystem::remove(std::filesystem::path(schematic).replace_extension(".qvp"), gone);
}

bool WriteBlockSchematics(const std::string& dataFolder) {
  TCSchematicTemplate* schematics = GetSchematicTemplate();
  if (schematics == nullptr) return false;
  std::error_code made;
  std::filesystem::create_directories(std::filesystem::path(dataFolder) / "Default", made);
  const auto files = BuiltinSymbolFiles();
  const auto found = files.find("SubcircuitBlocks.qvm");
  if (found == files.end()) return false;
  bool ok = true;
  for (const TCSchematicObjectData& block : found->second) {
    if (block.pins.empty()) continue;
    TCVelmoranthDoc* doc = schematics->OpenNewDocument();
    if (doc == nullptr) return false;
    // Each connector on a net of its own: an unnamed pin's connector is
    // named by the pin's place.
    TCSchematicObjectData named = block;
    for (size_t i = 0; i < named.pins.size(); ++i) {
      std::string& name = named.pins[i].PartAt(TCSchematicPinData::kPinName).text;
      if (name.empty()) name = "P" + std::to_string(i + 1);
    }
    ok = doc->PlaceConnectorsForPins(named) && ok;
    const std::string path = dataFolder + "/Default/" + block.symbol.symbolName + ".qvs";
    NameAsShipped(*doc, path, kShippedSchematicFolder);
    ok = doc->DoSave(path) && ok;
    CloseAsShipped(*doc, path);
  }
  return ok;
}

namespace {

// Something on the page other than object `index` meets its pin `pin`: a
// wire or another object's pin.
bool PinMeetsAnything(const TCSchematicManager& page, size_t index, size_t pin) {
  const Rect pinRect = page.GetObjectAt(index).GetPinRect(pin);
  for (size_t i = 0; i < page.GetObjectCount(); ++i) {
    if (i == index) continue;
    const TCSchematicObject& other = page.GetObjectAt(i);
    if (other.IsWire()) {
      if (RectsMeet(other.screenRect, pinRect)) return true;
      continue;
    }
    for (size_t p = 0; p < other.GetPinCount(); ++p) {
      if (RectsMeet(other.GetPinRect(p), pinRect)) return true;
    }
  }
  return false;
}

// What a newcomer reads on an example: its title block names the file it
// is, and no ground stands apart from the circuit (the ground a new page
// starts with, left where the page put it).
void TidyAsShipped(TCVelmoranthDoc& doc, const std::string& path) {
  constexpr size_t kTitleFileNameLabel = 4;
  for (const std::unique_ptr<TCSchematicManager>& page : doc.GetManagers()) {
    const int32_t title = page->IndexOfTitleBlock();
    if (title >= 0) {
      TCSchematicManager::SetLabelText(page->GetObjectAt(size_t(title)), kTitleFileNameLabel,
                                       std::filesystem::path(path).filename().string());
    }
    for (size_t i = page->GetObjectCount(); i-- > 0;) {
      TCSchematicObject& object = page->GetObjectAt(i);
      if (object.GetKind() != kGroundObjectKind || object.GetPinCount() == 0) continue;
      if (PinMeetsAnything(*page, i, 0)) continue;
      page->SetHoveredObject(&object);
      page->DeleteHoveredObject(false);
    }
  }
}

}  // namespace

bool StoreExamplesAsShipped(const std::string& dataFolder) {
  TCSchematicTemplate* schematics = GetSchematicTemplate();
  if (schematics == nullptr) return false;
  std::error_code missing;
  bool ok = true;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(dataFolder) / "Examples", missing)) {
    if (file.path().extension() != ".qvs") continue;
    const std::string path = file.path().string();
    TCVelmoranthDoc* doc = schematics->OpenHiddenDocument(path);
    if (doc == nullptr) {
      ok = false;
      continue;
    }
    NameAsShipped(*doc, path, kShippedExamplesFolder);
    TidyAsShipped(*doc, path);
    ok = doc->DoSave(path) && ok;
    CloseAsShipped(*doc, path);
  }
  return ok;
}

}  // namespace vel::testing
