// Writing SPICE model text: an entry's lines in library form (model
// library files, the preview pane) or in netlist form (filtered for what
// the engine takes), and whole model library files.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/device_tables.h"
#include "foundation/entry_names.h"
#include "foundation/file_helpers.h"
#include "foundation/model_text.h"
#include "foundation/number_text.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "foundation/spice_text_value.h"
#include "foundation/words.h"
#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "platform/text_encoding.h"
#include "platform/ui_services.h"

namespace {

// Pairs on a full model line; the last item may still join it as a ninth.
constexpr int kPairsPerLine = 8;


bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

// Our own annotation: never meant for the engine, left out silently.
bool IsAnnotation(std::string_view name) {
  return IsOneOf(ToLowerAscii(name), {"_qv_symbol_filename", "_qv_symbol_name", "_qv_comment", "qvwc_filename",
                                      "qvwc_modelname"});
}

bool SameNumber(double a, double b) { return std::fabs(a - b) < 1e-9; }

// A comment line naming the attached symbol: "*" and the word "_qv_symbol".
bool IsSymbolComment(std::string_view line) {
  const std::string_view text = TrimLeftAscii(line);
  if (text.empty() || text.front() != '*') return false;
  return ToLowerAscii(GetFirstWord(text.substr(1))) == "_qv_symbol";
}

// The value text of a model item. A numeric item read from a text that was
// more than a plain number ("0.5uA", "mfg=OnSemi") goes back as it was
// read into library text, as long as nobody has changed its number since;
// the netlist gets the number. Numbers are written so that every SPICE
// reader gets the very same double back, never at display precision.
std::string ModelValueText(const TCNameValueData& item, bool forNetlist, bool exponentFormat) {
  if (item.isText) return item.textValue;
  if (!forNetlist && !item.textValue.empty() && ParseSpiceTextValue(item.textValue) == item.value)
    return item.textValue;
  return exponentFormat ? FormatShortestNumber(item.value) : FormatSpiceTextValue(item.value);
}

// In the netlist form a subcircuit's .control ... .endc lines become
// comments: the engine would run them, and model text is never run.
void BlankControlBlocks(std::vector<std::string>& lines) {
  bool inControl = false;
  for (std::string& line : lines) {
    const std::string word = ToLowerAscii(FirstAsciiToken(line));
    if (!inControl && word == ".control") inControl = true;
    if (inControl) {
      if (word == ".endc") inControl = false;
      line.assign(1, '*');
    }
  }
}

// Output of SaveFile, converted to Windows-1252 and written in slices.
class LibraryFileWriter {
 public:
  explicit LibraryFileWriter(vel::FileOutStream& out) : out_(out) {}
  void AddLine(std::string_view line) {
    pending_.append(line);
    pending_ += "\r\n";
    if (pending_.size() >= kSlice) Flush();
  }
  void Flush() {
    if (pending_.empty()) return;
    // Library text is nearly all ASCII, which is the same in both codes.
    const bool ascii = std::all_of(pending_.begin(), pending_.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
      out_.Write(pending_.data(), pending_.size());
    } else {
      const std::string bytes = vel::Utf8ToCp1252Lossy(pending_);
      out_.Write(bytes.data(), bytes.size());
    }
    pending_.clear();
  }

 private:
  static constexpr size_t kSlice = 1 << 16;
  vel::FileOutStream& out_;
  std::string pending_;
};

}  // namespace

bool KeepLineForNetlist(std::string& line) {
  const std::string_view trimmed = TrimRightAscii(TrimLeftAscii(line));
  if (trimmed.empty() || trimmed.front() == '*') return true;
  const size_t semicolon = line.find(';');
  if (semicolon != std::string::npos) line.erase(semicolon);
  return true;
}

bool TCSpiceParameters::WriteLines(std::vector<std::string>& out, bool forNetlist, bool exponentFormat) {
  if (identity.kind == TCDataBaseIdInfo::kModel) return WriteModelLines(out, forNetlist, exponentFormat);
  return WriteLibOrSubcktLines(out, forNetlist);
}

bool TCSpiceParameters::WriteModelLines(std::vector<std::string>& out, bool filter, bool exponentFormat) {
  if (identity.name.empty() || identity.modelType.empty()) return false;
  out.clear();
  // A model without parameters ("the ideal diode") is a model all the
  // same: the netlist names it, so the engine must get it.
  if (items.empty()) {
    out.push_back(".MODEL " + identity.name + " " + (filter ? NetlistModelType() : identity.modelType));
    return true;
  }
  out.reserve(items.size() / kPairsPerLine + 1);
  std::string line = ".MODEL " + identity.name + " " + (filter ? NetlistModelType() : identity.modelType) + "(";
  int pairs = 0;
  // By index: the acceptance test may append a Level item, which is then
  // written like the others.
  for (size_t i = 0; i < items.size(); ++i) {
    if (filter && !IsParameterAccepted(items[i])) {
      if (!IsAnnotation(items[i].name)) {
        vel::Ui().AddLogLine("Warning", "Model " + identity.name + ": parameter " + items[i].name +
                                            " left out of the netlist, the engine does not take it");
      }
      continue;
    }
    const TCNameValueData& item = items[i];
    if (pairs == kPairsPerLine && i + 1 != items.size()) {
      out.push_back(std::move(line));
      line = "+ ";
      pairs = 0;
    }
    line += item.name;
    if (!item.IsFlag()) {
      line += '=';
      line += ModelValueText(item, filter, exponentFormat);
    }
    line += ' ';
    ++pairs;
  }
  line.erase(TrimRightAscii(line).size());
  line += ')';
  out.push_back(std::move(line));
  return true;
}

bool TCSpiceParameters::WriteLibOrSubcktLines(std::vector<std::string>& out, bool forNetlist) {
  const int32_t kind = identity.kind;
  // A .LIB block read from text goes back into library text as it was
  // read; the netlist takes the pairs found in it.
  if (kind == TCDataBaseIdInfo::kLibraryBlock && !forNetlist && !libraryBlockLines.empty()) {
    out = libraryBlockLines;
    return true;
  }
  if (items.empty()) return false;
  out.clear();
  if (kind == TCDataBaseIdInfo::kSubcircuit) {
    // Library text gets the subcircuit as its file wrote it, never the
    // netlist's probe and B sources.
    if (!forNetlist) {
      out = SubcktLibraryLines();
      return true;
    }
    out.reserve(items.size());
    for (TCNameValueData& item : items) {
      if (KeepLineForNetlist(item.name)) {
        out.push_back(item.name);
      } else {
        out.emplace_back("*");
      }
    }
    if (forNetlist) {
      BlankControlBlocks(out);
      MoveNestedSubckts(out);
    }
    return true;
  }
  const bool libraryBlock = kind == TCDataBaseIdInfo::kLibraryBlock;
  out.reserve(items.size() + 2);
  if (libraryBlock) out.push_back(".Lib " + identity.name);
  for (const TCNameValueData& item : items) {
    std::string line = item.name;
    if (!item.isText) {
      line += '=';
      line += FormatSpiceTextValue(item.value);
    }
    out.push_back(std::move(line));
  }
  if (libraryBlock) out.emplace_back(".EndL");
  return true;
}

std::string TCSpiceParameters::NetlistModelType() const {
  // "ako: NAME TYPE": the netlist holds the model it refers to under its
  // suffixed name, as the reader named it, so the reference follows.
  const std::string& type = identity.modelType;
  const std::string_view reference = AkoReference(type);
  if (reference.empty() || HasCornerSuffix(reference)) return type;
  const std::size_t end = std::size_t(reference.data() - type.data()) + reference.size();
  return type.substr(0, end) + MakeCornerSuffix(identity.cornerModel, identity.grade) + type.substr(end);
}

bool TCSpiceParameters::IsParameterAccepted(TCNameValueData item) {
  const std::string name = ToLowerAscii(item.name);
  for (char& c : identity.modelType) c = ToLowerAscii(c);
  const std::string& type = identity.modelType;

  // Our own annotation never reaches the engine.
  if (IsAnnotation(name)) return false;

  if (IsOneOf(type, {"nmos", "pmos", "nmf", "pmf"})) {
    int levelIndex = FindParameter("Level");
    if (levelIndex < 0) {
      items.emplace_back("Level", 1.0);
      levelIndex = static_cast<int>(items.size()) - 1;
    }
    TCNameValueData& level = items[static_cast<size_t>(levelIndex)];
    const double levelRead = level.value;
    if (IsOneOf(name, {"ws", "m"})) return false;
    // Only the engine's levels 3 and 9 take WD; it moves their results.
    if (name == "wd") {
      const bool mos = IsOneOf(type, {"nmos", "pmos"});
      return mos && (SameNumber(levelRead, 3) || SameNumber(levelRead, 9));
    }
    if (SameNumber(levelRead, 49) || SameNumber(levelRead, 8)) {
      // The engine knows this model as level 8.
      level.value = 8;
      level.isText = false;
      level.textValue.clear();
      return !IsOneOf(name, {"nlev", "sfvtflag", "vfbflag", "cta", "ctp", "pta", "ptp", "n", "tlev", "tlevc"});
    }
    if (SameNumber(levelRead, 14)) return name != "hdif";
    return true;
  }
  // Only what the engine refuses for the device is left out: anything it
  // takes changes the simulation when it goes missing.
  if (IsOneOf(type, {"njf", "pjf"})) return !IsOneOf(name, {"l", "w", "isr", "n", "alpha", "vk", "nr"});
  if (IsOneOf(type, {"npn", "pnp"})) return !IsOneOf(name, {"lmax", "lmin", "wmin", "wmax"});
  return true;
}

void TCSpiceParameters::WriteSymbolParameters() {
  SetText("_QV_Symbol_FileName", "[" + identity.symbolFile + "]");
  SetText("_QV_Symbol_Name", "[" + identity.symbolName + "]");
}

void TCSpiceParameters::WriteSymbolAnnotation() {
  if (identity.kind == TCDataBaseIdInfo::kModel) {
    WriteSymbolParameters();
    return;
  }
  if (identity.kind != TCDataBaseIdInfo::kSubcircuit) return;
  TCNameValueData annotation("* _QV_Symbol [" + identity.symbolFile + "] [" + identity.symbolName + "]", 0.0);
  for (TCNameValueData& item : items) {
    if (IsSymbolComment(item.name)) {
      item = std::move(annotation);
      return;
    }
  }
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(1, items.size())),
               std::move(annotation));
}

bool TCSpiceParametersList::SaveFile(const std::string& path) {
  std::unique_ptr<vel::FileOutStream> file = vel::FileOutStream::Begin(ResolveStoredPath(path));
  if (!file) return false;
  try {
    LibraryFileWriter writer(*file);
    std::vector<std::string> lines;
    for (TCSpiceParameters& entry : entries) {
      if (!entry.WriteLines(lines, false, false)) continue;
      for (const std::string& line : lines) writer.AddLine(line);
      writer.AddLine({});
    }
    writer.Flush();
    file->Commit();
  } catch (const vel::ArchiveException&) {
    // The temporary file goes with the stream; the old file stays whole.
    return false;
  }
  return true;
}
