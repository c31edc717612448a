// Device letters, digital model types and re-run lines.
#include "foundation/device_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/spice_parameters.h"

namespace {

// Types match as a whole and in any case: "nmos4" finds nothing although it begins with "nmos",
// and "PMos" finds 'm'. Text that matches nothing gives '?' instead of an error. In an "ako:" text
// the word after the referenced name decides, so "ako:Q2N NPN" is looked up as NPN and gives 'q'.
TEST(DeviceTablesTest, DeviceLetterOfEveryTypeAndTheUnknown) {
  struct Case {
    std::string type;
    char letter;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"d", 'd', "diode"},        {"npn", 'q', "bipolar"},     {"PNP", 'q', "upper case"},
      {"nmos", 'm', "MOS"},       {"PMos", 'm', "mixed case"}, {"njf", 'j', "JFET"},
      {"pjf", 'j', "JFET"},       {"nmf", 'z', "MESFET"},      {"pmf", 'z', "MESFET"},
      {"c", 'c', "capacitor"},    {"r", 'r', "resistor"},      {"l", 'l', "inductor"},
      {"sw", 's', "switch"},      {"csw", 'w', "current switch"},
      {"urc", 'u', "RC line"},    {"ltra", 'o', "lossy line"},
      {"", '?', "no type"},       {"dd", '?', "a longer type is another type"},
      {"d ", '?', "no trimming: the reader stores types trimmed"},
      {"nmos4", '?', "a level suffix is not understood"},
      {"X", '?', "subcircuits have no model letter"},
      {"vdmos", 'm', "vertical MOS"},   {"VDMOS", 'm', "vertical MOS, upper case"},
      {"ako:Q2N NPN", 'q', "a kind of another model, of the type it names"},
      {"AKO: KP1 VDMOS", 'm', "the same with a blank after the colon"},
      {"ako:Q2N", '?', "no type: only the model it names tells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(DeviceLetterForModelType(c.type), c.letter);
    // The member reads the type from the entry's identity, so this keeps it in agreement with the
    // free function for each case, '?' included.
    TCSpiceParameters entry;
    entry.identity.modelType = c.type;
    EXPECT_EQ(entry.GetDeviceLetter(), c.letter);
  }
}

// Blanks and tabs both end the name, and blanks after the colon are skipped. Text without the
// prefix gives an empty reference, the same answer as a prefix with nothing behind it.
TEST(DeviceTablesTest, AkoReferenceIsTheNameAfterTheColon) {
  EXPECT_EQ(AkoReference("ako:Q2N NPN"), "Q2N");
  EXPECT_EQ(AkoReference("AKO: KP1\tVDMOS"), "KP1");
  EXPECT_EQ(AkoReference("ako:Q2N"), "Q2N");
  EXPECT_EQ(AkoReference("ako:"), "");
  EXPECT_EQ(AkoReference("npn"), "");
}

// The list is closed: beginning with "d_" is not enough, which is why "d_tff" and "d_dff2" count
// as analog.
TEST(DeviceTablesTest, DigitalTypesAreTheCodeModelsOnly) {
  for (const char* type : {"d_pullup", "d_pulldown", "adc_bridge", "dac_bridge", "d_inverter",
                           "d_nor", "d_or", "d_and", "d_nand", "d_xor", "d_xnor", "d_srff",
                           "d_jkff", "d_dff", "D_AND", "Adc_Bridge"}) {
    SCOPED_TRACE(type);
    TCSpiceParameters entry;
    entry.identity.modelType = type;
    EXPECT_TRUE(entry.IsDigitalModel());
  }
  struct Case {
    std::string type;
    const char* reason;
  };
  const std::vector<Case> analog = {
      {"d", "a diode starts like the digital types"},
      {"d_", "a bare prefix"},
      {"d_dff2", "a longer name is another type"},
      {"d_tff", "a code model outside the list"},
      {"", "no type"},
  };
  for (const Case& c : analog) {
    SCOPED_TRACE(c.reason);
    EXPECT_FALSE(IsDigitalModelType(c.type));
  }
}

// Each line holds letter, value in engineering notation, parameter and model name. The _MS entry
// is written as Q1_XN because the lines refer to the nominal variant.
TEST(DeviceTablesTest, ReRunLinesNameTheNominalModel) {
  TCSpiceParameters entry;
  entry.identity.kind = TCDataBaseIdInfo::kModel;
  entry.identity.modelType = "npn";
  entry.identity.name = "Q1_MS";
  entry.items.emplace_back("IS", 1e-14);
  entry.items.emplace_back("BF", 100.0);
  // A disabled item still produces an empty line, so line i keeps belonging to item i.
  entry.items[1].enabled = false;
  entry.items.emplace_back("VAF", 47000.0);

  // The old content must vanish: the builder replaces the vector and does not append to it.
  std::vector<std::string> lines = {"left over"};
  entry.BuildReRunLines(lines);
  const std::vector<std::string> expected = {"q 10f IS Q1_XN", "", "q 47K VAF Q1_XN"};
  EXPECT_EQ(lines, expected);

  // An unknown type still gives a line the re-run reader can skip.
  entry.identity.modelType = "vbic";
  // Only IS remains, so the one expected line differs from the earlier one in its letter alone.
  entry.items.resize(1);
  entry.BuildReRunLines(lines);
  EXPECT_EQ(lines, std::vector<std::string>{"? 10f IS Q1_XN"});

  entry.items.clear();
  entry.BuildReRunLines(lines);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
