#include "schematic/records/symbol_data.h"

VEL_IMPLEMENT_SERIAL(TCSymbolData, 100)

namespace {
// kind, scale, two points, radius and two angles.
constexpr size_t kStoredLineSize = 4 + 4 + 8 + 8 + 4 + 4 + 4;
}  // namespace

void TCSymbolData::Serialize(vel::Archive& ar) {
  ar.Transfer(symbolName);
  ar.Transfer(libraryFile);
  ar.Transfer(libraryFolder);
  ar.Transfer(schematicPath);
  ar.Transfer(fourthText);
  if (ar.IsStoring()) {
    ar.WriteCount(lines.size());
  } else {
    lines.assign(ar.ReadCount(kStoredLineSize), TCLineData());
  }
  for (TCLineData& line : lines) line.Serialize(ar);
}

void TCSymbolData::CopyTextsAndInts(const TCSymbolData& other) {
  symbolName = other.symbolName;
  libraryFile = other.libraryFile;
  libraryFolder = other.libraryFolder;
  fourthText = other.fourthText;
  firstInt = other.firstInt;
  schematicPath = other.schematicPath;
  secondInt = other.secondInt;
}
