// A model library save changes only what was stored, renamed or removed:
// every other statement, comment and line comes back byte for byte, names
// stay as the file wrote them, and the netlist form (probe sources, B
// sources) never reaches the file. Run over the shipped libraries and a
// library written the way vendors write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/program_options_view.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "libraries/library_files.h"
#include "libraries/model_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/support/ngspice_batch.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace {

using vel::testing::ReadFileBytes;
using vel::testing::WriteFileBytes;

// Comments, a .PARAM and an .include the reader has no entry for, mixed
// case, continuation lines with a comment and a ";" note among them, a
// model without parameters, an ako: model, a subcircuit with params: and a
// VALUE= source, and a second subcircuit that calls the first by the name
// the file gives it.
constexpr const char* kVendorLibrary =
    "* ACME Semiconductor model library, rev 3\n"
    "* (c) ACME. Models are provided as is.\n"
    ".PARAM vdd=5 gain={vdd*2}\n"
    ".include other.lib\n"
    "\n"
    "*$\n"
    ".model Q2N_acme   npn ( IS=1.2e-15 BF=180\n"
    "+   VAF=74   ; early voltage\n"
    "* a comment between continuation lines\n"
    "+ CJE=22p )\n"
    ".Model DBASIC D\n"
    ".MODEL Qako ako:Q2N_acme NPN (BF=90)\n"
    "\n"
    ".SUBCKT AMP 1 2 3 params: GAIN=10 RIN=1Meg\n"
    "+ ROUT=50\n"
    "RIN 1 0 {RIN}\n"
    "EREF 4 0 VALUE={V(1)*GAIN}\n"
    "ROUT 4 3 {ROUT}\n"
    ".ENDS AMP\n"
    "\n"
    ".subckt buf in out\n"
    "XA in out out AMP GAIN=1\n"
    ".ends\n"
    "* end of library\n";

std::string ShippedFile(const std::string& relative) {
  return std::string(VEL_SOURCE_DIR) + "/data/" + relative;
}

// The output is the original with one stretch replaced: the bytes before
// and after it are the original's. Answers the replaced stretch of `out`.
struct Difference {
  size_t prefix = 0;
  size_t suffix = 0;
};
Difference Compare(const std::string& original, const std::string& out) {
  Difference d;
  while (d.prefix < original.size() && d.prefix < out.size() && original[d.prefix] == out[d.prefix]) ++d.prefix;
  while (d.suffix < original.size() - d.prefix && d.suffix < out.size() - d.prefix &&
         original[original.size() - 1 - d.suffix] == out[out.size() - 1 - d.suffix])
    ++d.suffix;
  return d;
}

TCSpiceParameters NewModel(const std::string& name, double bf) {
  TCSpiceParameters model;
  model.identity.kind = TCDataBaseIdInfo::kModel;
  model.identity.keyword = "MODEL";
  model.identity.name = name;
  model.identity.modelType = "NPN";
  model.items.emplace_back("BF", bf);
  return model;
}

// Statement by statement, the library reads exactly what the model text
// reader reads from the whole file.
void ExpectTheReadersEntries(const TCModelDataBaseData& library) {
  TCSpiceParametersList whole;
  ASSERT_TRUE(whole.LoadFile(library.Path()));
  ASSERT_EQ(library.models.entries.size(), whole.entries.size());
  for (size_t i = 0; i < whole.entries.size(); ++i) {
    EXPECT_EQ(library.models.entries[i].identity, whole.entries[i].identity);
    EXPECT_EQ(library.models.entries[i].items, whole.entries[i].items) << whole.entries[i].identity.name;
  }
}

class LibraryFileTextTest : public ::testing::Test {
 protected:
  LibraryFileTextTest() { ResetVelmoranthDataBase(); }
  ~LibraryFileTextTest() override { ResetVelmoranthDataBase(); }

  // The text as a library file of the model database; its index.
  int AddLibrary(const std::string& fileName, const std::string& text) {
    WriteFileBytes(temp_.File(fileName), text);
    TCModelDataBaseData library;
    library.folder = temp_.Path().string() + "/";
    library.fileName = fileName;
    EXPECT_TRUE(library.LoadLibraryFile());
    db_.modelDataBase.libraries.push_back(std::move(library));
    return static_cast<int>(db_.modelDataBase.libraries.size()) - 1;
  }
  TCModelDataBaseData& Library(int index) { return *db_.ModelLibrary(index); }
  std::string Saved(const std::string& fileName) const { return ReadFileBytes(temp_.File(fileName)); }

  vel::testing::TempFolder temp_;
  vel::testing::ScriptedUiServices ui_;
  // With the probes on, as a new installation has them: the reader's
  // netlist form must still stay out of the file.
  ScopedProgramOptionsView options_{ProgramOptionsView{}};
  TCVelmoranthDataBase& db_ = GetVelmoranthDataBase();
};

TEST_F(LibraryFileTextTest, StoringOneModelKeepsEveryOtherByteOfEveryLibrary) {
  // Every model library the program ships, wherever it lies under data/.
  std::vector<std::pair<std::string, std::string>> libraries = {{"vendor.lib", kVendorLibrary}};
  std::vector<std::filesystem::path> shipped;
  for (const auto& file : std::filesystem::recursive_directory_iterator(ShippedFile(""))) {
    if (file.is_regular_file() && HasSpiceLibraryExtension(file.path().string())) shipped.push_back(file.path());
  }
  std::sort(shipped.begin(), shipped.end());
  ASSERT_GE(shipped.size(), 2u) << "the default library and the diodes at least";
  for (const std::filesystem::path& file : shipped) {
    libraries.emplace_back(file.filename().string(), ReadFileBytes(file.string()));
  }
  for (const auto& [fileName, original] : libraries) {
    SCOPED_TRACE(fileName);
    ASSERT_FALSE(original.empty());
    const int index = AddLibrary(fileName, original);
    ExpectTheReadersEntries(Library(index));
    const std::vector<TCSpiceParameters> before = Library(index).models.entries;
    ASSERT_FALSE(before.empty());

    TCSpiceParameters added = NewModel("QNEW_XN", 77);
    added.identity.fileName = fileName;
    ASSERT_TRUE(Library(index).InsertOrReplaceModel(added, -1));

    const std::string out = Saved(fileName);
    const Difference d = Compare(original, out);
    EXPECT_EQ(d.prefix + d.suffix, original.size()) << "only an insertion, at one place";
    const std::string inserted = out.substr(d.prefix, out.size() - d.prefix - d.suffix);
    EXPECT_NE(inserted.find(".MODEL QNEW_XN NPN(BF=77)"), std::string::npos) << inserted;
    EXPECT_EQ(out.find("!0_"), std::string::npos) << "no probe sources in a library";

    // Read back: every entry as it was, and the new one.
    TCModelDataBaseData again;
    again.folder = Library(index).folder;
    again.fileName = fileName;
    ASSERT_TRUE(again.LoadLibraryFile());
    ASSERT_EQ(again.models.entries.size(), before.size() + 1);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(again.models.entries[i].identity.name, before[i].identity.name);
      EXPECT_EQ(again.models.entries[i].items, before[i].items) << before[i].identity.name;
    }
    EXPECT_EQ(again.models.entries.back().identity.name, "QNEW_XN");
  }
}

TEST_F(LibraryFileTextTest, StoredModelIsTheOnlyStatementWrittenAfreshUnderItsFileName) {
  const int index = AddLibrary("vendor.lib", kVendorLibrary);
  TCSpiceParameters changed = *Library(index).Model(Library(index).models.Find("Q2N_acme_XN"));
  changed.SetValue("BF", 200);
  ASSERT_TRUE(Library(index).InsertOrReplaceModel(changed, -1));

  const std::string original = kVendorLibrary;
  const std::string out = Saved("vendor.lib");
  const size_t statementBegin = original.find(".model Q2N_acme");
  const size_t statementEnd = original.find(".Model DBASIC");
  const size_t after = original.size() - statementEnd;
  ASSERT_GT(out.size(), statementBegin + after);
  EXPECT_EQ(out.substr(0, statementBegin), original.substr(0, statementBegin));
  EXPECT_EQ(out.substr(out.size() - after), original.substr(statementEnd));
  const std::string written = out.substr(statementBegin, out.size() - statementBegin - after);
  EXPECT_EQ(written.rfind(".MODEL Q2N_acme npn(", 0), 0u) << written;
  EXPECT_NE(written.find("BF=200"), std::string::npos) << written;
  EXPECT_EQ(written.find("_XN"), std::string::npos) << "the file's own name, no added suffix";
  EXPECT_EQ(written.find('\r'), std::string::npos) << "the file's own line ends";
}

TEST_F(LibraryFileTextTest, RenameAndRemoveChangeOnlyTheirStatements) {
  const int index = AddLibrary("vendor.lib", kVendorLibrary);
  const std::string path = Library(index).Path();
  ASSERT_TRUE(db_.RenameModel(path, "AMP_XN", "AMPX"));
  ASSERT_TRUE(db_.RenameModel(path, "Qako_XN", "QAKO2"));
  ASSERT_TRUE(db_.RemoveModel(index, Library(index).models.Find("DBASIC_XN")));
  ASSERT_TRUE(db_.SaveModelFiles());

  std::string expected = kVendorLibrary;
  expected.replace(expected.find(".SUBCKT AMP "), 12, ".SUBCKT AMPX ");
  expected.replace(expected.find(".MODEL Qako "), 12, ".MODEL QAKO2 ");
  expected.erase(expected.find(".Model DBASIC D\n"), 16);
  EXPECT_EQ(Saved("vendor.lib"), expected);

  // A second save after another store starts from the saved text.
  ASSERT_TRUE(db_.RenameModel(path, "AMPX_XN", "AMP"));
  ASSERT_TRUE(db_.SaveModelFiles());
  expected.replace(expected.find(".SUBCKT AMPX "), 13, ".SUBCKT AMP ");
  EXPECT_EQ(Saved("vendor.lib"), expected);
}

TEST_F(LibraryFileTextTest, StoredSubcircuitsAreWrittenInLibraryFormNeverInNetlistForm) {
  const int vendor = AddLibrary("vendor.lib", kVendorLibrary);
  const int mine = AddLibrary("mine.lib", "* my parts\r\n");
  const TCSpiceParameters& amp = *Library(vendor).Model(Library(vendor).models.Find("AMP_XN"));

  // A copy into another library, under a name of its own.
  TCSpiceParameters copy = amp;
  copy.Rename("AMPCOPY_XN");
  copy.identity.fileName = "mine.lib";
  copy.identity.folder = Library(mine).folder;
  ASSERT_TRUE(db_.modelDataBase.StoreModel(copy, -1));
  const std::string body =
      "+ ROUT=50\r\n"
      "RIN 1 0 {RIN}\r\n"
      "EREF 4 0 VALUE={V(1)*GAIN}\r\n"
      "ROUT 4 3 {ROUT}\r\n"
      ".ENDS AMP\r\n";
  EXPECT_EQ(Saved("mine.lib"),
            "* my parts\r\n\r\n.SUBCKT AMPCOPY 1 2 3 params: GAIN=10 RIN=1Meg\r\n" + body)
      << "its own text, named as the library it came from names its entries";

  // The same subcircuit stored with a symbol attached: its own text with
  // the annotation after the header, in the file's own line ends.
  TCSpiceParameters annotated = amp;
  annotated.identity.symbolFile = "Amps.qvm";
  annotated.identity.symbolName = "Amp";
  annotated.WriteSymbolAnnotation();
  ASSERT_TRUE(Library(vendor).InsertOrReplaceModel(annotated, -1));
  std::string expected = kVendorLibrary;
  const size_t header = expected.find("+ ROUT=50\n");
  expected.insert(header + 10, "* _QV_Symbol [Amps.qvm] [Amp]\n");
  EXPECT_EQ(Saved("vendor.lib"), expected);
}

// The probe option may change between the load and the store: the entry
// then holds probe sources the file's own text, read again, does not. It is
// still the file's subcircuit, and goes back as the file wrote it.
TEST_F(LibraryFileTextTest, ASubcircuitReadWithProbesIsStoredWithoutThemAfterTheOptionIsSwitchedOff) {
  const int vendor = AddLibrary("vendor.lib", kVendorLibrary);
  TCSpiceParameters annotated = *Library(vendor).Model(Library(vendor).models.Find("AMP_XN"));
  ASSERT_NE(annotated.items.front().name.find("!0_1"), std::string::npos) << "read with the probes on";

  ProgramOptionsView probesOff;
  probesOff.addSubcktCurrentProbes = false;
  ScopedProgramOptionsView switched(probesOff);
  annotated.identity.symbolFile = "Amps.qvm";
  annotated.identity.symbolName = "Amp";
  annotated.WriteSymbolAnnotation();
  ASSERT_TRUE(Library(vendor).InsertOrReplaceModel(annotated, -1));

  std::string expected = kVendorLibrary;
  expected.insert(expected.find("+ ROUT=50\n") + 10, "* _QV_Symbol [Amps.qvm] [Amp]\n");
  EXPECT_EQ(Saved("vendor.lib"), expected);
}

// A body changed in memory matches no text of any file: it is written
// afresh, and in library form all the same: the header with its own pins,
// no probe sources, the VALUE= source as the file wrote it, the changed
// line as it is now.
TEST_F(LibraryFileTextTest, ASubcircuitWhoseBodyChangedIsWrittenAfreshInLibraryForm) {
  const int vendor = AddLibrary("vendor.lib", kVendorLibrary);
  const int mine = AddLibrary("mine.lib", "* my parts\r\n");
  TCSpiceParameters edited = *Library(vendor).Model(Library(vendor).models.Find("AMP_XN"));
  bool changed = false;
  for (TCNameValueData& item : edited.items) {
    if (item.name == "RIN 1 0 {RIN}") {
      item.name = "RIN 1 0 {2*RIN}";
      changed = true;
    }
  }
  ASSERT_TRUE(changed);
  const std::string body =
      "RIN 1 0 {2*RIN}\r\n"
      "EREF 4 0 VALUE={V(1)*GAIN}\r\n"
      "ROUT 4 3 {ROUT}\r\n"
      ".ENDS AMP\r\n";

  // Stored back into its own library, in place of the file's text.
  ASSERT_TRUE(Library(vendor).InsertOrReplaceModel(edited, -1));
  std::string expected = kVendorLibrary;
  const size_t begin = expected.find(".SUBCKT AMP ");
  const size_t end = expected.find(".ENDS AMP\n") + 10;
  std::string unixBody = body;
  for (size_t at = unixBody.find("\r\n"); at != std::string::npos; at = unixBody.find("\r\n", at)) {
    unixBody.erase(at, 1);
  }
  // The header's "+" line joined to it, as the reader joins it.
  expected.replace(begin, end - begin, ".SUBCKT AMP 1 2 3 params: GAIN=10 RIN=1Meg  ROUT=50\n" + unixBody);
  EXPECT_EQ(Saved("vendor.lib"), expected);

  // Copied into another library under a new name.
  TCSpiceParameters copy = edited;
  copy.Rename("AMP2_XN");
  copy.identity.fileName = "mine.lib";
  copy.identity.folder = Library(mine).folder;
  ASSERT_TRUE(db_.modelDataBase.StoreModel(copy, -1));
  EXPECT_EQ(Saved("mine.lib"),
            "* my parts\r\n\r\n.SUBCKT AMP2 1 2 3 params: GAIN=10 RIN=1Meg  ROUT=50\r\n" + body);

  // Read back with the probes off: the very lines written.
  ProgramOptionsView probesOff;
  probesOff.addSubcktCurrentProbes = false;
  ScopedProgramOptionsView switched(probesOff);
  TCSpiceParametersList again;
  ASSERT_TRUE(again.LoadFile(Library(vendor).Path()));
  const int amp = again.Find("AMP_XN");
  ASSERT_GE(amp, 0);
  EXPECT_EQ(again.entries[static_cast<size_t>(amp)].items[1].name, "RIN 1 0 {2*RIN}");
}

// An "ako:" model ("a kind of" another) stored with one value changed is
// written back in its own form: the reference, the device type, the pairs.
TEST_F(LibraryFileTextTest, AnAkoModelIsWrittenBackInItsOwnForm) {
  const int vendor = AddLibrary("vendor.lib", kVendorLibrary);
  TCSpiceParameters ako = *Library(vendor).Model(Library(vendor).models.Find("Qako_XN"));
  double bf = 0;
  ASSERT_TRUE(ako.GetValue("BF", bf));
  EXPECT_EQ(bf, 90);
  ASSERT_EQ(ako.items.size(), 1u) << "the device type is no parameter";
  ako.SetValue("BF", 91);
  ASSERT_TRUE(Library(vendor).InsertOrReplaceModel(ako, -1));

  std::string expected = kVendorLibrary;
  expected.replace(expected.find(".MODEL Qako ako:Q2N_acme NPN (BF=90)"), 36,
                   ".MODEL Qako ako:Q2N_acme NPN(BF=91)");
  const std::string saved = Saved("vendor.lib");
  EXPECT_EQ(saved, expected);

  // The engine reads the stored card without a fault. (This engine knows
  // no "ako:" models: it sets the card aside with a warning and simulates
  // the rest; a card it cannot parse is a fatal error.)
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
  WriteFileBytes(temp_.File("ako.lib"), ".MODEL Q2N_acme NPN(IS=1.2e-15 BF=180)\n" +
                                            saved.substr(saved.find(".MODEL Qako"),
                                                         saved.find('\n', saved.find(".MODEL Qako")) -
                                                             saved.find(".MODEL Qako") + 1));
  const std::string deck = "* ako card\n.include " + temp_.File("ako.lib") +
                           "\nVC c 0 5\nVB b 0 0.7\nQ1 c b 0 Qako\nQ2 c b 0 Q2N_acme\n"
                           ".control\nop\nprint i(VC)\n.endc\n.end\n";
  const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(temp_, "ako", deck);
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.output.find("fatal error"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Expression err"), std::string::npos) << run.output;
}

// The engine is the judge of names: a subcircuit that calls a neighbour by
// the name the file gave it must still find it after a save.
TEST_F(LibraryFileTextTest, EngineStillFindsTheNeighboursASavedSubcircuitCalls) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "the engine is not installed";
  const std::string library =
      "* two-stage buffer\n"
      ".PARAM gain0=1\n"
      ".SUBCKT AMP 1 2 3 params: GAIN=10 ROUT=50\n"
      "RIN 1 0 1Meg\n"
      "BREF 4 0 V={V(1)*GAIN}\n"
      "ROUT 4 3 {ROUT}\n"
      ".ENDS AMP\n"
      ".subckt buf in out\n"
      "XA in out out AMP GAIN={gain0}\n"
      ".ends buf\n";
  const int index = AddLibrary("chain.lib", library);
  ASSERT_TRUE(Library(index).InsertOrReplaceModel(NewModel("QNEW_XN", 77), -1));
  ASSERT_TRUE(db_.RenameModel(Library(index).Path(), "QNEW_XN", "QOTHER"));
  ASSERT_TRUE(db_.SaveModelFiles());

  const std::string deck = "* buffer into a load\n.include " + temp_.File("chain.lib") +
                           "\nV1 1 0 1\nX1 1 2 buf\nR1 2 0 1k\n.control\nop\nprint v(2)\n.endc\n.end\n";
  const vel::testing::NgspiceRun run = vel::testing::RunNgspiceBatch(temp_, "chain", deck);
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.output.find("unknown subckt"), std::string::npos) << run.output;
  ASSERT_EQ(run.printed.count("v(2)"), 1u) << run.output;
  // The voltage-controlled source copies the input; ROUT and the load divide it.
  EXPECT_NEAR(run.printed.at("v(2)"), 1000.0 / 1050.0, 1e-6);
}

TEST_F(LibraryFileTextTest, OddlyShapedFilesSurviveAStoreAroundTheNewEntry) {
  const std::vector<std::string> texts = {
      ".MODEL QA NPN(BF=1)",                                    // no line end at all
      ".MODEL QA NPN(BF=1)\r.MODEL QB PNP(BF=2)\r",           // CR line ends
      "* mixed\r\n.MODEL QA NPN(BF=1)\n+ IS=1f\r\n\n",       // mixed line ends
      ".SUBCKT OUTER 1 2\n.SUBCKT INNER 1 2\nR1 1 2 1\n.ENDS\nX1 1 2 INNER\n.ENDS\n",
      ".LIB TT\n.MODEL QT NPN(BF=3)\n.ENDL\n.MODEL QA NPN(BF=1)\n",
      ".control\nset x\n.MODEL QA NPN(BF=1)\n.endc\n",         // a header ends an open block
      ".MODEL\tQTAB\tNPN(BF=1)\n.SUBCKT\n.MODEL QA\n",       // tabs; headers without names
      ".MODEL QA NPN(BF=1)\n  IS=1f\n+ VAF=2\n* tail\n\n",   // an indented line ends the pairs
      "\xb5 A maker's \xa9 note\n.MODEL Q\xb5 NPN(BF=1)\n",     // Windows-1252 bytes
      ".SUBCKT CD4006B\n+ 1 2 3\nR1 1 2 1k\n.ENDS*****\n.MODEL QA NPN(BF=1)\n",  // pins on + lines
      ".lib \"other.lib\" \n.MODEL QA NPN(BF=1)\n.SUBCKT S 1 2 ; note\nR1 1 2 1\n.ENDS;\n",
      ".model DX\n+ D(IS=1f)\n.MODEL QA NPN(BF=1)\n",            // the type opens the + line
      "",
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string fileName = "odd" + std::to_string(i) + ".lib";
    const int index = AddLibrary(fileName, texts[i]);
    ExpectTheReadersEntries(Library(index));
    // Saved without a change: the very same bytes.
    ASSERT_TRUE(Library(index).SaveLibraryFile());
    EXPECT_EQ(Saved(fileName), texts[i]);
    TCSpiceParameters added = NewModel("QNEW_XN", 5);
    ASSERT_TRUE(Library(index).InsertOrReplaceModel(added, -1));
    const std::string out = Saved(fileName);
    const Difference d = Compare(texts[i], out);
    EXPECT_EQ(d.prefix + d.suffix, texts[i].size()) << out;
    TCModelDataBaseData again;
    again.folder = Library(index).folder;
    again.fileName = fileName;
    ASSERT_TRUE(again.LoadLibraryFile());
    ASSERT_EQ(again.models.entries.size(), Library(index).models.entries.size()) << out;
    for (size_t k = 0; k < again.models.entries.size(); ++k) {
      EXPECT_EQ(again.models.entries[k].identity.name, Library(index).models.entries[k].identity.name);
    }
  }
}

TEST_F(LibraryFileTextTest, StatementsTheReaderRefusesOrRepeatsStayAsText) {
  const std::string original =
      ".MODEL QA NPN(BF=1)\r\n"
      ".MODEL QA NPN(BF=2)\r\n"
      ".MODEL\r\n"
      ".lib other.lib TT\r\n"
      ".control\r\nrun\r\n.endc\r\n"
      ".SUBCKT OPEN 1 2\r\nR1 1 2 1k\r\n";
  const int index = AddLibrary("odd.lib", original);
  ASSERT_EQ(Library(index).models.entries.size(), 2u);
  ASSERT_TRUE(db_.RemoveModel(index, 0));
  ASSERT_TRUE(db_.SaveModelFiles());
  EXPECT_EQ(Saved("odd.lib"), original.substr(std::string(".MODEL QA NPN(BF=1)\r\n").size()));
}

}  // namespace

namespace {

// An indented .MODEL or .SUBCKT header starts a statement, as the engine
// reads it: it is neither swallowed by the model before it nor lost.
class IndentedHeadersTest : public LibraryFileTextTest {};

TEST_F(IndentedHeadersTest, IndentedHeadersStartStatementsAndUnchangedFilesStayByteIdentical) {
  const std::string original =
      "* Diodes, one of them indented\r\n"
      ".model DA D(IS=1e-14 N=1.2\r\n"
      "+ RS=2)\r\n"
      "  .model DB D(IS=1e-11 N=1.8)\r\n"
      "\t.SUBCKT S1 1 2\r\n"
      "R1 1 2 1k\r\n"
      "\t.ENDS S1\r\n"
      ".model DC D(IS=2e-14)\r\n";
  const int index = AddLibrary("indented.lib", original);
  ExpectTheReadersEntries(Library(index));
  std::vector<std::string> names;
  for (const TCSpiceParameters& entry : Library(index).models.entries) names.push_back(entry.identity.name);
  EXPECT_EQ(names, (std::vector<std::string>{"DA_XN", "DB_XN", "S1_XN", "DC_XN"}));
  const TCSpiceParameters& da = *Library(index).Model(Library(index).models.Find("DA_XN"));
  ASSERT_EQ(da.items.size(), 3u) << "the next model's IS is not the first one's";
  EXPECT_DOUBLE_EQ(da.items[0].value, 1e-14);

  ASSERT_TRUE(Library(index).SaveLibraryFile());
  EXPECT_EQ(Saved("indented.lib"), original) << "an unchanged file is saved byte for byte";

  TCSpiceParameters changed = *Library(index).Model(Library(index).models.Find("DB_XN"));
  changed.SetValue("N", 2);
  ASSERT_TRUE(Library(index).InsertOrReplaceModel(changed, -1));
  const std::string out = Saved("indented.lib");
  const Difference d = Compare(original, out);
  const std::string replaced = out.substr(d.prefix, out.size() - d.prefix - d.suffix);
  EXPECT_NE(replaced.find("DB D(IS=10p N=2"), std::string::npos) << out;
  EXPECT_EQ(replaced.find("DA"), std::string::npos) << "only the stored statement is written afresh";
  EXPECT_EQ(replaced.find("S1"), std::string::npos) << out;
}

}  // namespace
