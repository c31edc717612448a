#include "schematic/records/symbol_data.h"

#include "platform/archive_exception.h"

VEL_IMPLEMENT_SERIAL(TCSymbolData, 100)

namespace {
// kind, scale, two points, radius and two angles.
constexpr size_t kStoredLineSize = 4 + 4 + 8 + 8 + 4 + 4 + 4;

// Drops what was read of a drawing too large to keep and refuses it.
[[noreturn]] void RefuseDrawing(std::vector<TCLineData>& lines, const char* why) {
  lines.clear();
  throw vel::ArchiveException(vel::ArchiveException::Kind::BadCount, why);
}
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
  if (ar.IsStoring()) {
    for (TCLineData& line : lines) line.Serialize(ar);
    return;
  }
  // Each line is rasterised as it is read; a drawing whose points would
  // pass what any symbol has is refused before it can take the memory.
  size_t total = 0;
  for (TCLineData& line : lines) {
    line.Serialize(ar);
    total += line.points.size();
    if (total > kMaxPoints) RefuseDrawing(lines, "a symbol drawing with more points than any symbol has");
  }
  if (ar.AddToLoadTotal(&kMaxFilePoints, total) > kMaxFilePoints) {
    RefuseDrawing(lines, "symbol drawings with more points than any schematic has");
  }
}

size_t TCSymbolData::TotalPoints(const std::vector<TCLineData>& lines) {
  size_t total = 0;
  for (const TCLineData& line : lines) total += line.points.size();
  return total;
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
