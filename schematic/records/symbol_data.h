#pragma once
// The symbol a component record is drawn from: which symbol of which
// library file, the schematic behind a subcircuit drawn as a schematic, and
// the symbol's vector lines in page units as the library holds them
// (neither rotated nor mirrored; page objects keep turned copies).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "schematic/records/line_data.h"

class TCSymbolData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSymbolData)
 public:
  // The most rasterised points a symbol's drawing may hold (a real symbol
  // has a few hundred, a title block a few thousand); a drawing read with
  // more is refused with the archive's count error. A page object's turned
  // and zoomed copy is held to kMaxObjectPoints.
  static constexpr size_t kMaxPoints = size_t(1) << 18;
  static constexpr size_t kMaxObjectPoints = size_t(1) << 20;
  // The most points the symbol drawings of one file may hold together: a
  // real schematic's symbols hold a few hundred thousand, a large symbol
  // library a few million. A file of many parts, each under kMaxPoints, is
  // refused past it with the same error.
  static constexpr size_t kMaxFilePoints = size_t(1) << 22;
  static size_t TotalPoints(const std::vector<TCLineData>& lines);

  // Stored: symbol name, library file, library folder, schematic path,
  // fourth text, an int32 line count and the lines. The two ints are
  // working values and stay out of files.
  void Serialize(vel::Archive& ar) override;
  // Everything, lines included.
  void Copy(const TCSymbolData& other) { *this = other; }
  // The texts and ints only: an edited record put back onto a drawn object
  // must not replace the lines that object was built from.
  void CopyTextsAndInts(const TCSymbolData& other);
  friend bool operator==(const TCSymbolData&, const TCSymbolData&) = default;

  std::string symbolName;     // also the subcircuit's name for model kind 2
  std::string libraryFile;    // stamped when a symbol file is loaded
  std::string libraryFolder;
  std::string fourthText;
  int32_t firstInt = 0;
  std::string schematicPath;  // model kind 2: the subcircuit's schematic file
  int32_t secondInt = 0;
  std::vector<TCLineData> lines;
};
