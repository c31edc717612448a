// The model libraries that ship with the program, read as the program reads
// them at start-up: every entry under its corner name, the list file's
// libraries found in the System folder, weak and strong corners for every
// model (stored, or built from the corner descriptions by the model
// database's corner builder), Monte Carlo tolerances that keep drawn
// values on the right side of zero, and every model judged by the engine
// in a small circuit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "foundation/expression_evaluator.h"
#include "foundation/file_helpers.h"
#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "libraries/model_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/foundation/shipped_data_folder.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kDefaultLibrary = "Velmoranth.lib";
constexpr const char* kModelListFile = "VelmoranthModelList.txt";
constexpr const char* kDescriptionPrefix = "virtual_qvwc_";
// A uniform draw spreads over this many tolerances either side of the
// nominal value, and the clamped normal draw reaches as far.
constexpr double kDrawReach = 2.97;

std::string ShippedFolder(const std::string& name) {
  return std::string(VEL_SOURCE_DIR) + "/data/" + name + "/";
}

TCSpiceParametersList Load(const std::string& path) {
  TCSpiceParametersList list;
  EXPECT_TRUE(list.LoadFile(path)) << path;
  return list;
}

std::string Upper(std::string text) {
  for (char& c : text) c = ToUpperAscii(c);
  return text;
}

std::string BaseName(const std::string& name) { return name.substr(0, name.size() - 3); }

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The libraries the model list file names, as paths in the System folder
// of the data folder in force.
std::vector<std::string> ListedLibraries() {
  std::vector<std::string> paths;
  for (const std::string& line : SplitLines(vel::testing::ReadFileBytes(GetDefaultFolder() + kModelListFile))) {
    const std::string_view entry = TrimAscii(line);
    if (!entry.empty()) paths.push_back(GetSystemFolder() + std::string(entry));
  }
  return paths;
}

using vel::testing::ShippedDataFolder;

struct ExpectedEntry {
  std::string name;
  int32_t kind;
  std::string modelType;
};

// What the default library must hold: its models, the stored corners of the
// process pair and of the op-amp, and a weak, nominal and strong
// description for every model type of the worst-case device groups.
std::vector<ExpectedEntry> DefaultLibraryEntries() {
  constexpr int32_t M = TCDataBaseIdInfo::kModel;
  constexpr int32_t S = TCDataBaseIdInfo::kSubcircuit;
  std::vector<ExpectedEntry> entries = {
      {"ICResistor_XN", M, "R"},   {"ICCapacitor_XN", M, "C"},
      {"D1N4007_XN", M, "D"},      {"D1N5231B_XN", M, "D"},      {"Q2N2222A_XN", M, "NPN"},
      {"Q2N2907A_XN", M, "PNP"},   {"M2N7000_XN", M, "NMOS"},    {"MNPWR100V_XN", M, "NMOS"},
      {"MBSS84_XN", M, "PMOS"},    {"MN1U_XN", M, "NMOS"},       {"MN1U_XW", M, "NMOS"},
      {"MN1U_XS", M, "NMOS"},      {"MP1U_XN", M, "PMOS"},       {"MP1U_XW", M, "PMOS"},
      {"MP1U_XS", M, "PMOS"},      {"J2N3819_XN", M, "NJF"},     {"J2N5460_XN", M, "PJF"},
      {"OPAMP_GP_XN", S, "X"},     {"OPAMP_GP_XW", S, "X"},      {"OPAMP_GP_XS", S, "X"},
  };
  for (const char* type : {"D", "NPN", "PNP", "NMOS", "PMOS", "NJF", "PJF", "NMF", "PMF"}) {
    for (const char* corner : {"_XW", "_XN", "_XS"}) {
      entries.push_back({std::string(kDescriptionPrefix) + type + corner, M, type});
    }
  }
  return entries;
}

TEST(ShippedLibraryTest, DefaultLibraryHoldsEveryEntryUnderTheNameWrittenInIt) {
  const std::string path = ShippedFolder("Default") + kDefaultLibrary;
  const TCSpiceParametersList library = Load(path);
  for (const ExpectedEntry& expected : DefaultLibraryEntries()) {
    SCOPED_TRACE(expected.name);
    const int index = library.Find(expected.name);
    ASSERT_GE(index, 0);
    const TCDataBaseIdInfo& identity = library.entries[static_cast<size_t>(index)].identity;
    EXPECT_EQ(identity.name, expected.name) << "the name as the file writes it";
    EXPECT_EQ(identity.kind, expected.kind);
    EXPECT_EQ(Upper(identity.modelType), expected.modelType);
    EXPECT_EQ(identity.fileName, kDefaultLibrary);
  }
}

// The statements of a library file as its text shows them: each model or
// subcircuit name with the number of name=value pairs of a model (-1 for a
// subcircuit), counted up to the empty line that ends every entry of a
// library file. A model inside a subcircuit belongs to that subcircuit.
std::map<std::string, int> StatementsOf(const std::string& path) {
  std::map<std::string, int> statements;
  std::string model;  // the model whose lines are being counted
  bool inSubcircuit = false;
  for (const std::string& line : SplitLines(vel::testing::ReadFileBytes(path))) {
    const std::string upper = Upper(line);
    const bool subcircuit = upper.rfind(".SUBCKT ", 0) == 0;
    const bool header = subcircuit || (!inSubcircuit && upper.rfind(".MODEL ", 0) == 0);
    if (header) {
      const size_t start = line.find(' ') + 1;
      model = line.substr(start, line.find_first_of(" (", start) - start);
      statements[model] = subcircuit ? -1 : 0;
      if (subcircuit) model.clear();
    } else if (TrimAscii(line).empty()) {
      model.clear();
    }
    if (!model.empty() && (line.empty() || line[0] != '*'))
      statements[model] += static_cast<int>(std::count(line.begin(), line.end(), '='));
    inSubcircuit = subcircuit || (inSubcircuit && upper.rfind(".ENDS", 0) != 0);
  }
  return statements;
}

// Every statement of every shipped library becomes an entry of its own with
// every pair it writes: none refused, none dropped as a second entry of one
// name, none cut short by a continuation line the reader does not take. And
// every name is written with its corner suffix, so no reader has a suffix
// to append (one that reuses its working entry would append the corner of
// the entry before).
TEST(ShippedLibraryTest, EveryStatementIsReadWhole) {
  ShippedDataFolder data;
  std::vector<std::string> files = {GetDefaultFolder() + kDefaultLibrary};
  for (const std::string& listed : ListedLibraries()) files.push_back(listed);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::map<std::string, int> statements = StatementsOf(file);
    const TCSpiceParametersList library = Load(file);
    EXPECT_EQ(library.entries.size(), statements.size());
    for (const TCSpiceParameters& entry : library.entries) {
      SCOPED_TRACE(entry.identity.name);
      const auto statement = statements.find(entry.identity.name);
      ASSERT_NE(statement, statements.end()) << "not so named in the file";
      EXPECT_TRUE(statement->second < 0 || static_cast<int>(entry.items.size()) == statement->second)
          << entry.items.size() << " pairs read of " << statement->second;
    }
  }
}

TEST(ShippedLibraryTest, LibraryFilesAreVendorTextWithCrLfLineEnds) {
  ShippedDataFolder data;
  std::vector<std::string> files = {GetDefaultFolder() + kDefaultLibrary, GetDefaultFolder() + kModelListFile};
  for (const std::string& listed : ListedLibraries()) files.push_back(listed);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string bytes = vel::testing::ReadFileBytes(file);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line is ended too";
    for (size_t i = 0; i < bytes.size(); ++i) {
      const bool lineEndPaired = (bytes[i] != '\n' || (i > 0 && bytes[i - 1] == '\r')) &&
                                 (bytes[i] != '\r' || (i + 1 < bytes.size() && bytes[i + 1] == '\n'));
      ASSERT_TRUE(lineEndPaired) << "a bare CR or LF at byte " << i;
      ASSERT_TRUE(bytes[i] == '\r' || bytes[i] == '\n' || (bytes[i] >= ' ' && bytes[i] <= '~'))
          << "plain ASCII only, byte " << i;
    }
  }
}

TEST(ShippedLibraryTest, ListFileNamesLibrariesInTheSystemFolder) {
  ShippedDataFolder data;
  const std::string listBytes = vel::testing::ReadFileBytes(GetDefaultFolder() + kModelListFile);
  for (const std::string& line : SplitLines(listBytes)) {
    EXPECT_LE(line.size(), 2045u) << "a longer line ends the reading of the list";
    EXPECT_FALSE(std::filesystem::path(std::string(TrimAscii(line))).is_absolute()) << line;
  }
  const std::vector<std::string> listed = ListedLibraries();
  ASSERT_FALSE(listed.empty());
  for (const std::string& path : listed) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(FileExists(path)) << "a missing library is skipped without a word";
    const TCSpiceParametersList library = Load(path);
    EXPECT_FALSE(library.entries.empty());
    for (const TCSpiceParameters& entry : library.entries) {
      EXPECT_EQ(entry.identity.folder, GetSystemFolder());
    }
  }
  const TCSpiceParametersList defaults = Load(GetDefaultFolder() + kDefaultLibrary);
  ASSERT_FALSE(defaults.entries.empty());
  EXPECT_EQ(defaults.entries.front().identity.folder, GetDefaultFolder());
}

// ---------------------------------------------------------------------------
// Corners and tolerances.

bool IsDescription(const TCSpiceParameters& entry) {
  return Upper(entry.identity.name).rfind(Upper(kDescriptionPrefix), 0) == 0;
}

// The device types whose corners and tolerances the default library
// describes.
bool HasCorners(const TCSpiceParameters& entry) {
  static const std::set<std::string> described = {"D", "NPN", "PNP", "NMOS", "PMOS", "NJF", "PJF", "NMF", "PMF"};
  return entry.identity.kind == TCDataBaseIdInfo::kModel && described.count(Upper(entry.identity.modelType)) != 0;
}

// A part's model: neither a corner description nor a hidden entry (the
// sweepable-parameter lists no part names).
bool IsNominalModel(const TCSpiceParameters& entry) {
  return !IsDescription(entry) && TCVelmoranthDataBase::IsVisibleModelName(entry.identity.name) &&
         Upper(entry.identity.name).ends_with("_XN");
}

const TCSpiceParameters* FindEntry(const TCSpiceParametersList& library, const std::string& name) {
  const int index = library.Find(name);
  return index < 0 ? nullptr : &library.entries[static_cast<size_t>(index)];
}

std::string FormatE(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%e", value);
  return text;
}

struct Libraries {
  TCSpiceParametersList defaults;
  std::vector<TCSpiceParametersList> listed;
  // The same libraries as the program's model database holds them: the
  // corner builder finds nominal models and descriptions there.
  TCModelDataBase models;

  std::vector<const TCSpiceParametersList*> All() const {
    std::vector<const TCSpiceParametersList*> all = {&defaults};
    for (const TCSpiceParametersList& library : listed) all.push_back(&library);
    return all;
  }
  // The library that holds the named entry, or null.
  const TCSpiceParametersList* Holding(const std::string& name) const {
    for (const TCSpiceParametersList* library : All()) {
      if (library->Find(name) >= 0) return library;
    }
    return nullptr;
  }
  void List(const TCSpiceParametersList& library) {
    if (library.entries.empty()) return;
    TCModelDataBaseData data;
    data.folder = library.entries.front().identity.folder;
    data.fileName = library.entries.front().identity.fileName;
    data.models = library;
    models.libraries.push_back(std::move(data));
  }
  // The corner variant of a nominal entry of `library`: stored in that
  // library, or else built by the model database from the default
  // library's description (a number multiplies the nominal value, 1 or a
  // name the description lacks leaves it and keeps it out of re-run files,
  // 0 with a text appends that text to the value and evaluates the sum).
  bool Corner(const TCSpiceParametersList& library, const TCSpiceParameters& nominal, const std::string& suffix,
              TCSpiceParameters& corner) {
    const std::string base = BaseName(nominal.identity.name);
    if (const TCSpiceParameters* stored = FindEntry(library, base + suffix)) {
      corner = *stored;
      return true;
    }
    if (nominal.identity.kind != TCDataBaseIdInfo::kModel) return false;
    TCSpiceParameters wanted = nominal;
    wanted.Rename(base + suffix);
    const TCSpiceParameters* built = models.BuildWorstCaseModel(wanted);
    if (built == nullptr) return false;
    corner = *built;
    return true;
  }
};

Libraries LoadShippedLibraries() {
  Libraries libraries;
  libraries.defaults = Load(GetDefaultFolder() + kDefaultLibrary);
  for (const std::string& path : ListedLibraries()) libraries.listed.push_back(Load(path));
  libraries.List(libraries.defaults);
  for (const TCSpiceParametersList& library : libraries.listed) libraries.List(library);
  return libraries;
}

std::vector<std::string> ItemNames(const TCSpiceParameters& entry) {
  std::vector<std::string> names;
  for (const TCNameValueData& item : entry.items) names.push_back(Upper(item.name));
  return names;
}

class ShippedCornerTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearVariables(); }
  void TearDown() override { ClearVariables(); }
  ShippedDataFolder data_;
  Libraries libraries_ = LoadShippedLibraries();
};

TEST_F(ShippedCornerTest, EveryModelHasAWeakAndAStrongCornerAndTolerances) {
  for (const TCSpiceParametersList* library : libraries_.All()) {
    for (const TCSpiceParameters& nominal : library->entries) {
      if (!IsNominalModel(nominal)) continue;
      SCOPED_TRACE(nominal.identity.name);
      const std::string base = BaseName(nominal.identity.name);
      for (const std::string suffix : {"_XW", "_XS"}) {
        if (const TCSpiceParameters* stored = FindEntry(*library, base + suffix)) {
          // Stored corners name the same parameters in the same order: the
          // re-run file pairs them with the nominal ones by position.
          EXPECT_EQ(stored->identity.kind, nominal.identity.kind);
          EXPECT_EQ(Upper(stored->identity.modelType), Upper(nominal.identity.modelType));
          if (nominal.identity.kind == TCDataBaseIdInfo::kModel) {
            EXPECT_EQ(ItemNames(*stored), ItemNames(nominal)) << suffix;
          } else {
            std::vector<std::string> nominalPins, cornerPins;
            nominal.GetSubcktPins(nominalPins);
            stored->GetSubcktPins(cornerPins);
            EXPECT_EQ(cornerPins, nominalPins) << suffix;
          }
          continue;
        }
        // A subcircuit's corner cannot be built, nor a corner of a type
        // no description covers (a resistor, a switch, a code model): the
        // netlist falls back to the nominal model with a warning.
        if (!HasCorners(nominal)) continue;
        const TCSpiceParameters* description =
            FindEntry(libraries_.defaults, kDescriptionPrefix + nominal.identity.modelType + suffix);
        ASSERT_NE(description, nullptr) << suffix;
        TCSpiceParameters corner;
        ASSERT_TRUE(libraries_.Corner(*library, nominal, suffix, corner));
        int changed = 0;
        for (const TCNameValueData& item : corner.items) changed += item.enabled ? 1 : 0;
        EXPECT_GE(changed, 2) << suffix << ": a corner that moves almost nothing";
      }
      if (HasCorners(nominal)) {
        EXPECT_NE(FindEntry(libraries_.defaults, kDescriptionPrefix + nominal.identity.modelType + "_XN"), nullptr)
            << "Monte Carlo tolerances";
      }
    }
  }
}

TEST_F(ShippedCornerTest, DescriptionsMoveTheNominalValuesAsTheirTextsSay) {
  struct Case {
    const char* model;
    const char* suffix;
    const char* parameter;
    double expected;
    bool enabled;
    const char* why;
  };
  const Case cases[] = {
      {"Q2N3904_XN", "_XW", "BF", 132, true, "a multiplier: 220 times 0.6"},
      {"Q2N3904_XN", "_XS", "CJE", 8e-12 * 0.87, true, "a multiplier below 1 makes the strong corner faster"},
      {"Q2N3904_XN", "_XW", "NE", 1.45, false, "a parameter the description does not name stays nominal"},
      {"M2N7000_XN", "_XW", "VTO", 2.2, true, "a bracketed text is added: threshold shifts are additive"},
      {"M2N7000_XN", "_XS", "VTO", 2.0, true, "the strong n-channel threshold comes down"},
      {"MBSS84_XN", "_XW", "VTO", -1.8, true, "the weak p-channel threshold goes further below zero"},
      {"MBSS84_XN", "_XS", "VTO", -1.6, true, "the strong p-channel threshold comes toward zero"},
      {"J2N3819_XN", "_XS", "VTO", -3.3, true, "a wider pinch-off gives a stronger JFET"},
      {"D1N5231B_XN", "_XW", "BV", 5, false, "corners leave a zener's voltage alone"},
      {"D1N4148_XN", "_XS", "IS", 4.4e-9, true, "more saturation current, a lower forward voltage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BaseName(c.model) + c.suffix + " " + c.parameter + ": " + c.why);
    const TCSpiceParametersList* library = libraries_.Holding(BaseName(c.model) + "_XN");
    ASSERT_NE(library, nullptr);
    const TCSpiceParameters* nominal = FindEntry(*library, BaseName(c.model) + "_XN");
    TCSpiceParameters corner;
    ASSERT_TRUE(libraries_.Corner(*library, *nominal, c.suffix, corner));
    EXPECT_EQ(corner.identity.name, BaseName(c.model) + c.suffix);
    const int index = corner.FindParameter(c.parameter);
    ASSERT_GE(index, 0);
    const TCNameValueData& item = corner.items[static_cast<size_t>(index)];
    EXPECT_NEAR(item.value, c.expected, 1e-9 * std::fabs(c.expected));
    EXPECT_EQ(item.enabled, c.enabled);
  }
}

// The tolerances of a model's parameters as the Monte Carlo rows read them
// from the nominal description: parameters in model order, each one's value
// defined for the expressions that follow, the tolerance named by the
// parameter with "mc" appended, a text evaluated in lower case.
std::map<std::string, std::pair<double, double>> Tolerances(const TCSpiceParameters& model,
                                                            const TCSpiceParameters& description) {
  std::map<std::string, std::pair<double, double>> found;  // name: value, tolerance
  TCSpiceParameters part = model;
  TCSpiceParameters tolerances = description;
  for (const TCNameValueData& item : model.items) {
    const std::string name = ToLowerAscii(item.name);
    double value = 0;
    if (!part.GetValue(name, value) || value == 0) continue;
    EXPECT_TRUE(EvaluateAssignmentList(" " + name + "=" + FormatE(value) + " "));
    double tolerance = 0;
    if (!tolerances.GetValue(name + "mc", tolerance)) continue;
    if (tolerance == 0) {
      std::string text;
      tolerances.GetPlainText(name + "mc", text);
      if (text.empty() || !EvaluateExpression(ToLowerAscii(text), tolerance)) continue;
    }
    found[name] = {value, tolerance};
  }
  return found;
}

const TCSpiceParameters* NominalDescription(const Libraries& libraries, const TCSpiceParameters& model) {
  return FindEntry(libraries.defaults, kDescriptionPrefix + model.identity.modelType + "_XN");
}

TEST_F(ShippedCornerTest, MonteCarloTolerancesAreWhatTheDescriptionsSay) {
  struct Case {
    const char* model;
    const char* parameter;
    double tolerance;
    const char* why;
  };
  const Case cases[] = {
      {"Q2N3904_XN", "bf", 22, "a tenth of the gain: drawn within about 30 %"},
      {"Q2N3906_XN", "is", 9e-15 / 6, "a sixth of the saturation current: within about 50 %"},
      {"D1N5231B_XN", "bv", 5.0 / 60, "a zener's 5 % voltage tolerance"},
      {"M2N7000_XN", "vto", 0.033, "a plain number is the tolerance itself"},
      {"MP1U_XN", "kp", 40e-6 / 20, "the p-channel description reads like the n-channel one"},
      {"J2N3819_XN", "vto", 0.2, "the size of a negative pinch-off voltage, positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.parameter + ": " + c.why);
    const TCSpiceParametersList* library = libraries_.Holding(c.model);
    ASSERT_NE(library, nullptr);
    const TCSpiceParameters* model = FindEntry(*library, c.model);
    ASSERT_NE(model, nullptr);
    const TCSpiceParameters* description = NominalDescription(libraries_, *model);
    ASSERT_NE(description, nullptr);
    const auto tolerances = Tolerances(*model, *description);
    ASSERT_TRUE(tolerances.count(c.parameter));
    EXPECT_NEAR(tolerances.at(c.parameter).second, c.tolerance, 1e-6 * c.tolerance);
  }
}

// Monte Carlo draws a model parameter within about three tolerances of its
// nominal value; a tolerance that reaches past zero would hand the engine a
// negative saturation current or gain.
TEST_F(ShippedCornerTest, MonteCarloTolerancesKeepDrawnValuesOnTheNominalSide) {
  for (const TCSpiceParametersList* library : libraries_.All()) {
    for (const TCSpiceParameters& entry : library->entries) {
      if (!IsNominalModel(entry) || !HasCorners(entry)) continue;
      SCOPED_TRACE(entry.identity.name);
      const TCSpiceParameters* description = NominalDescription(libraries_, entry);
      ASSERT_NE(description, nullptr);
      const auto tolerances = Tolerances(entry, *description);
      EXPECT_GE(tolerances.size(), 2u) << "tolerances of too few parameters";
      for (const auto& [name, pair] : tolerances) {
        const auto [value, tolerance] = pair;
        EXPECT_GT(tolerance, 0) << name;
        EXPECT_LT(kDrawReach * tolerance, std::fabs(value)) << name << " = " << value;
      }
    }
  }
}

// What the program writes back at exit must read in as it was shipped.
TEST_F(ShippedCornerTest, SavedLibrariesReadBackUnchanged) {
  vel::testing::TempFolder folder;
  int index = 0;
  for (const TCSpiceParametersList* library : libraries_.All()) {
    const std::string copy = folder.File("copy" + std::to_string(++index) + ".lib");
    TCSpiceParametersList written = *library;
    ASSERT_TRUE(written.SaveFile(copy));
    const TCSpiceParametersList reread = Load(copy);
    ASSERT_EQ(reread.entries.size(), library->entries.size());
    for (size_t i = 0; i < reread.entries.size(); ++i) {
      const TCSpiceParameters& a = library->entries[i];
      const TCSpiceParameters& b = reread.entries[i];
      SCOPED_TRACE(a.identity.name);
      EXPECT_EQ(b.identity.name, a.identity.name);
      EXPECT_EQ(b.identity.kind, a.identity.kind);
      EXPECT_EQ(b.identity.modelType, a.identity.modelType);
      ASSERT_EQ(ItemNames(b), ItemNames(a));
      for (size_t k = 0; k < a.items.size(); ++k) {
        EXPECT_EQ(b.items[k].isText, a.items[k].isText) << a.items[k].name;
        EXPECT_EQ(b.items[k].textValue, a.items[k].textValue) << a.items[k].name;
        EXPECT_NEAR(b.items[k].value, a.items[k].value, 1e-12 * std::fabs(a.items[k].value)) << a.items[k].name;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// The engine's judgement.

// One figure a circuit prints: its scaled value must lie in [lo, hi] at
// every corner and, with `order` 1 (or -1), rise (or fall) from the weak
// corner through the nominal model to the strong one.
struct Figure {
  std::string vector;  // "{N}" stands for the corner letter w, n or s
  double scale;
  double lo;
  double hi;
  int order;
  bool measured = false;  // a value of the analysis lines, printed after them
};

struct EngineCase {
  const char* model;    // the nominal name
  const char* text;     // model text of a test-only model, else nullptr
  std::string circuit;  // "{M}" stands for the model name, "{N}" for the corner letter
  std::vector<Figure> figures;
  std::string analysis = {};  // control lines after the operating point; those with "{N}" repeat per corner
};

std::string Expand(std::string text, const std::string& model, const std::string& corner) {
  for (size_t at = text.find("{M}"); at != std::string::npos; at = text.find("{M}", at)) text.replace(at, 3, model);
  for (size_t at = text.find("{N}"); at != std::string::npos; at = text.find("{N}", at)) text.replace(at, 3, corner);
  return text;
}

// The netlist form, as the netlist writer makes it from a library entry.
std::string NetlistText(TCSpiceParameters entry) {
  if (entry.identity.kind == TCDataBaseIdInfo::kSubcircuit) entry.PrepareSubcktForNetlist("", "");
  std::vector<std::string> lines;
  EXPECT_TRUE(entry.WriteLines(lines, true, false)) << entry.identity.name;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

Figure Op(std::string vector, double scale, double lo, double hi, int order) {
  return {std::move(vector), scale, lo, hi, order};
}

const std::string kDiode = "i{N} 0 a{N} 1m\nd{N} a{N} 0 {M}\n";
const std::string kRectifier = kDiode + "i{N}h 0 h{N} 1\nd{N}h h{N} 0 {M}\n";
const std::string kNpn = "v{N}c c{N} 0 5\ni{N}b 0 b{N} 10u\nq{N} c{N} b{N} 0 {M}\n";
const std::string kPnp = "v{N}c c{N} 0 -5\ni{N}b b{N} 0 10u\nq{N} c{N} b{N} 0 {M}\n";
std::string Mosfet(double volts, const char* size) {
  const std::string v = std::to_string(volts);
  return "v{N}d d{N} 0 " + v + "\nv{N}g g{N} 0 " + v + "\nm{N} d{N} g{N} 0 0 {M}" + size + "\n";
}
std::string Jfet(const char* letter, double volts) {
  return "v{N}d d{N} 0 " + std::to_string(volts) + "\n" + letter + "{N} d{N} 0 0 {M}\n";
}
// A diode's forward voltage at 1 mA falls from the weak corner to the strong one.
Figure Forward(double lo, double hi) { return Op("v(a{N})", 1, lo, hi, -1); }
// Beta at a base current of 10 uA; a PNP's collector current has the other sign.
Figure Beta(double sign) { return Op("i(v{N}c)", sign / 10e-6, 60, 400, 1); }
Figure Drain(double sign, double lo, double hi) { return Op("i(v{N}d)", sign, lo, hi, 1); }

std::vector<EngineCase> EngineCases() {
  return {
      {"D1N4148_XN", nullptr, kDiode, {Forward(0.55, 0.70)}},
      {"D1N4007_XN", nullptr, kRectifier, {Forward(0.45, 0.65), Op("v(h{N})", 1, 0.8, 1.1, -1)}},
      {"D1N5231B_XN", nullptr, kDiode + "iz{N} 0 z{N} 20m\ndz{N} 0 z{N} {M}\n",
       {Forward(0.5, 0.8), Op("v(z{N})", 1, 4.85, 5.36, 0)}},
      {"D1N5819_XN", nullptr, kRectifier, {Forward(0.1, 0.3), Op("v(h{N})", 1, 0.3, 0.6, -1)}},
      {"DLED_RED_XN", nullptr, kDiode + "i{N}r 0 r{N} 20m\nd{N}r r{N} 0 {M}\n",
       {Forward(1.5, 2.1), Op("v(r{N})", 1, 1.8, 2.3, -1)}},
      {"Q2N3904_XN", nullptr, kNpn, {Beta(-1)}},
      {"Q2N2222A_XN", nullptr, kNpn, {Beta(-1)}},
      {"Q2N3906_XN", nullptr, kPnp, {Beta(1)}},
      {"Q2N2907A_XN", nullptr, kPnp, {Beta(1)}},
      {"M2N7000_XN", nullptr, Mosfet(5, ""), {Drain(-1, 0.2, 1.5)}},
      {"MNPWR100V_XN", nullptr, Mosfet(5, ""), {Drain(-1, 5, 30)}},
      {"MBSS84_XN", nullptr, Mosfet(-5, ""), {Drain(1, 0.1, 1)}},
      {"MN1U_XN", nullptr, Mosfet(2.5, " l=1u w=10u"), {Drain(-1, 0.5e-3, 5e-3)}},
      {"MP1U_XN", nullptr, Mosfet(-2.5, " l=1u w=10u"), {Drain(1, 0.2e-3, 2e-3)}},
      {"J2N3819_XN", nullptr, Jfet("j", 10), {Drain(-1, 2e-3, 20e-3)}},
      {"J2N5460_XN", nullptr, Jfet("j", -10), {Drain(1, 1e-3, 5e-3)}},
      // The generic parts of the demonstration library.
      {"ZenerGeneric_XN", nullptr, kDiode + "iz{N} 0 z{N} 5m\ndz{N} 0 z{N} {M}\n",
       {Forward(0.45, 0.65), Op("v(z{N})", 1, 4.9, 5.3, 0)}},
      {"SchottkyGeneric_XN", nullptr, kRectifier, {Forward(0.1, 0.3), Op("v(h{N})", 1, 0.3, 0.6, -1)}},
      {"2N2222_XN", nullptr, kNpn, {Beta(-1)}},
      {"Q2N2907_XN", nullptr, kPnp, {Beta(1)}},
      {"BSim3_3nmos_XN", nullptr, Mosfet(2.5, " l=1u w=10u ad=20p as=20p pd=24u ps=24u"),
       {Drain(-1, 0.4e-3, 4e-3)}},
      {"pmos_XN", nullptr, Mosfet(-5, ""), {Drain(1, 0.1, 1)}},
      {"2SJ50_XN", nullptr, Mosfet(-5, ""), {Drain(1, 2, 10)}},
      {"U309_XN", nullptr, Jfet("j", 10), {Drain(-1, 10e-3, 40e-3)}},
      {"pjfet_XN", nullptr, Jfet("j", -10), {Drain(1, 2e-3, 10e-3)}},
      {"ngasfet_XN", nullptr, Jfet("z", 3), {Drain(-1, 10e-3, 80e-3)}},
      {"pgasfet_XN", nullptr, Jfet("z", -3), {Drain(1, 10e-3, 80e-3)}},
      // A follower: it tracks its input at the operating point, and a 10 V
      // step shows the slew rate, slowest at the weak corner.
      {"OPAMP_GP_XN", nullptr,
       "v{N}cc vcc{N} 0 15\nv{N}ee vee{N} 0 -15\nv{N}in in{N} 0 dc 1 pulse(-5 5 1u 1n 1n 20u 40u)\n"
       "x{N} in{N} out{N} vcc{N} vee{N} out{N} {M}\n",
       {Op("v(out{N})", 1, 0.998, 1.002, 0), Op("i(v{N}cc)", -1, 1.2e-3, 2.5e-3, 0),
        Figure{"slew{N}", 1, -4.6, -2.5, 1, true}},
       "tran 20n 6u\nmeas tran slew{N} find v(out{N}) at=4u\n"},
  };
}

const char* const kCorners[] = {"w", "n", "s"};
const char* const kSuffixes[] = {"_XW", "_XN", "_XS"};

class ShippedEngineTest : public ShippedCornerTest {
 protected:
  void SetUp() override {
    if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
    ShippedCornerTest::SetUp();
  }
  // Both program options at their defaults: probe sources and flattening.
  ScopedProgramOptionsView options_{ProgramOptionsView{}};
  vel::testing::TempFolder folder_;
};

// Every model with corners is judged here at its three corners, and so is
// the default library's op-amp. The subcircuits and function models of
// the System libraries have no corners; the built-in parts' test runs each
// of them as a user places it.
TEST_F(ShippedEngineTest, EveryShippedModelWithCornersHasACircuit) {
  std::set<std::string> judged;
  for (const EngineCase& c : EngineCases()) judged.insert(c.model);
  for (const TCSpiceParametersList* library : libraries_.All()) {
    const bool defaults = library == &libraries_.defaults;
    for (const TCSpiceParameters& entry : library->entries) {
      const bool judgedHere = HasCorners(entry) || (defaults && entry.identity.kind == TCDataBaseIdInfo::kSubcircuit);
      EXPECT_TRUE(!IsNominalModel(entry) || !judgedHere || judged.count(entry.identity.name)) << entry.identity.name;
    }
  }
}

TEST_F(ShippedEngineTest, EveryModelAndItsCornersGiveASaneOperatingPoint) {
  int index = 0;
  for (const EngineCase& c : EngineCases()) {
    SCOPED_TRACE(c.model);
    TCSpiceParametersList ownText;
    const TCSpiceParametersList* library = nullptr;
    if (c.text != nullptr) {
      const std::string path = folder_.File("own" + std::to_string(index) + ".lib");
      vel::testing::WriteFileBytes(path, c.text);
      ownText = Load(path);
      libraries_.List(ownText);
      library = &ownText;
    } else {
      for (const TCSpiceParametersList* candidate : libraries_.All()) {
        if (FindEntry(*candidate, c.model) != nullptr) library = candidate;
      }
    }
    ASSERT_NE(library, nullptr);
    const TCSpiceParameters* nominal = FindEntry(*library, c.model);
    ASSERT_NE(nominal, nullptr);

    std::string circuit, models, printed, measured, perCorner, once;
    for (const std::string& line : SplitLines(c.analysis)) {
      (line.find("{N}") != std::string::npos ? perCorner : once) += line + "\n";
    }
    for (int k = 0; k < 3; ++k) {
      TCSpiceParameters corner = *nominal;
      ASSERT_TRUE(k == 1 || libraries_.Corner(*library, *nominal, kSuffixes[k], corner)) << kSuffixes[k];
      circuit += Expand(c.circuit, corner.identity.name, kCorners[k]);
      models += NetlistText(corner);
      for (const Figure& figure : c.figures) {
        (figure.measured ? measured : printed) += " " + Expand(figure.vector, "", kCorners[k]);
      }
    }
    std::string analysis = once;
    for (const char* corner : kCorners) analysis += Expand(perCorner, "", corner);
    std::string deck = "shipped model check\n" + circuit + models + ".control\nop\nprint" + printed + "\n";
    if (!analysis.empty()) deck += analysis + "print" + measured + "\n";
    deck += "quit\n.endc\n.end\n";

    const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(folder_, "case" + std::to_string(++index), deck);
    ASSERT_TRUE(run.ran) << run.output;
    // A model the engine has to mend or step its way through is no model
    // to ship.
    EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("arning"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("gmin"), std::string::npos) << run.output;
    for (const Figure& figure : c.figures) {
      SCOPED_TRACE(figure.vector);
      double values[3] = {};
      for (int k = 0; k < 3; ++k) {
        const std::string vector = Expand(figure.vector, "", kCorners[k]);
        ASSERT_TRUE(run.printed.count(vector)) << deck << run.output;
        values[k] = run.printed.at(vector) * figure.scale;
        EXPECT_GE(values[k], figure.lo) << kSuffixes[k];
        EXPECT_LE(values[k], figure.hi) << kSuffixes[k];
      }
      if (figure.order != 0) {
        EXPECT_LT(figure.order * values[0], figure.order * values[1])
            << "weak " << values[0] << ", nominal " << values[1];
        EXPECT_LT(figure.order * values[1], figure.order * values[2])
            << "nominal " << values[1] << ", strong " << values[2];
      }
    }
  }
}

}  // namespace
