// Every statement of every model library shipped in data/ loads in the
// engine: each library is included as it stands, each of its `.MODEL`
// cards placed in one device of its type and each `.SUBCKT` instantiated
// alone on nodes of its own, and one operating point of one engine process
// runs them all (only when that fails are the libraries and then their
// statements run apart, to name the one at fault).
//
// Templates are skipped by rule: a statement whose name begins with
// "virtual" is a description the program reads (corner and tolerance
// descriptions, the built-in parts' placeholders), and the models of the
// linear controlled sources (types F and G) describe a gain that the
// engine takes from the element line; neither is handed to the engine as
// it stands. Subcircuit ports written "#name" and "$name" are digital
// (input and output); they meet the analog harness through a bridge.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ascii_text.h"
#include "tests/engine/engine_process.h"
#include "tests/engine/raw_test_reader.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

struct LibraryStatement {
  bool subcircuit = false;
  std::string name;
  std::string type;                // a model's type, lower case
  std::vector<std::string> ports;  // a subcircuit's
};

std::vector<std::string> StatementWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The top-level statements of a library's text, continuation lines joined.
std::vector<LibraryStatement> ReadStatements(const std::string& bytes) {
  std::vector<std::string> joined;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed(TrimAscii(line));
    if (!trimmed.empty() && trimmed[0] == '+' && !joined.empty()) {
      joined.back() += " " + trimmed.substr(1);
    } else {
      joined.push_back(trimmed);
    }
  }
  std::vector<LibraryStatement> statements;
  int depth = 0;
  for (const std::string& line : joined) {
    std::string spaced = line;
    for (char& c : spaced) {
      if (c == '(' || c == ')') c = ' ';
    }
    const std::vector<std::string> words = StatementWords(spaced);
    if (words.empty()) continue;
    const std::string keyword = ToLowerAscii(words[0]);
    if (keyword == ".ends") --depth;
    if (keyword == ".subckt" && depth++ == 0 && words.size() >= 2) {
      LibraryStatement s{true, words[1], {}, {}};
      for (size_t w = 2; w < words.size(); ++w) {
        const std::string lower = ToLowerAscii(words[w]);
        if (lower == "params:" || lower.find('=') != std::string::npos) break;
        s.ports.push_back(words[w]);
      }
      statements.push_back(s);
    }
    if (keyword == ".model" && depth == 0 && words.size() >= 3) {
      statements.push_back({false, words[1], ToLowerAscii(words[2]), {}});
    }
  }
  return statements;
}

bool IsTemplate(const LibraryStatement& s) {
  return ToLowerAscii(s.name).rfind("virtual", 0) == 0 || s.type == "f" || s.type == "g";
}

// The harness of statement k: its devices and sources, on nodes of its own.
// Empty when no device of the model's type is known here.
std::string Harness(const LibraryStatement& s, size_t k) {
  const std::string n = std::to_string(k);
  const std::string& m = s.name;
  if (s.subcircuit) {
    std::string text, instance = "x" + n;
    for (size_t p = 0; p < s.ports.size(); ++p) {
      const std::string node = "n" + n + "_" + std::to_string(p);
      const char mark = s.ports[p][0];
      std::string analog = node;
      if (mark == '#' || mark == '$') {
        analog = "b" + n + "_" + std::to_string(p);
        text += "a" + n + "_" + std::to_string(p) + (mark == '#' ? " [" + analog + "] [" + node + "] harness_adc\n"
                                                                  : " [" + node + "] [" + analog + "] harness_dac\n");
      }
      text += "r" + n + "_" + std::to_string(p) + " " + analog + (p == 0 ? " s" + n : " 0") + " 1k\n";
      instance += " " + node;
    }
    if (!s.ports.empty()) text += "v" + n + " s" + n + " 0 1\n";
    return text + instance + " " + m + "\n";
  }
  const std::map<std::string, std::string> devices = {
      {"d", "i{n} 0 a{n} 1m\nd{n} a{n} 0 {m}\n"},
      {"npn", "v{n} c{n} 0 5\ni{n} 0 b{n} 10u\nq{n} c{n} b{n} 0 {m}\n"},
      {"pnp", "v{n} c{n} 0 -5\ni{n} b{n} 0 10u\nq{n} c{n} b{n} 0 {m}\n"},
      {"nmos", "v{n} d{n} 0 2\nm{n} d{n} d{n} 0 0 {m} w=10u l=1u\n"},
      {"pmos", "v{n} d{n} 0 -2\nm{n} d{n} d{n} 0 0 {m} w=10u l=1u\n"},
      {"njf", "v{n} d{n} 0 5\nj{n} d{n} 0 0 {m}\n"},
      {"pjf", "v{n} d{n} 0 -5\nj{n} d{n} 0 0 {m}\n"},
      {"nmf", "v{n} d{n} 0 3\nz{n} d{n} 0 0 {m}\n"},
      {"pmf", "v{n} d{n} 0 -3\nz{n} d{n} 0 0 {m}\n"},
      {"r", "i{n} 0 a{n} 1m\nr{n} a{n} 0 {m} l=10u w=1u\n"},
      {"c", "v{n} a{n} 0 1\nr{n} a{n} b{n} 1k\nc{n} b{n} 0 {m} l=10u w=10u\n"},
      {"sw", "v{n} c{n} 0 2\nv{n}s a{n} 0 1\nr{n} a{n} b{n} 1k\ns{n} b{n} 0 c{n} 0 {m}\n"},
      {"csw", "v{n} a{n} 0 1\nr{n} a{n} b{n} 100\nv{n}c b{n} 0 0\nv{n}s e{n} 0 1\nr{n}s e{n} f{n} 1k\n"
              "w{n} f{n} 0 v{n}c {m}\n"},
      {"ltra", "v{n} a{n} 0 1\nr{n} a{n} b{n} 50\no{n} b{n} 0 c{n} 0 {m}\nr{n}l c{n} 0 50\n"},
      {"urc", "v{n} a{n} 0 1\nu{n} a{n} b{n} 0 {m} l=1m\nr{n} b{n} 0 1k\n"},
      // The engine's code models of the analog library.
      {"gain", "v{n} a{n} 0 1\na{n} a{n} b{n} {m}\nr{n} b{n} 0 1k\n"},
      {"s_xfer", "v{n} a{n} 0 1\na{n} a{n} b{n} {m}\nr{n} b{n} 0 1k\n"},
      {"potentiometer", "v{n} a{n} 0 1\na{n} a{n} w{n} 0 {m}\nr{n} w{n} 0 1k\n"},
  };
  const auto device = devices.find(s.type);
  if (device == devices.end()) return {};
  std::string text = device->second;
  for (size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at)) text.replace(at, 3, n);
  for (size_t at = text.find("{m}"); at != std::string::npos; at = text.find("{m}", at)) text.replace(at, 3, m);
  return text;
}

// The statements of one library chosen for the run.
struct ChosenLibrary {
  std::string path;
  std::vector<LibraryStatement> statements;
};

class ShippedLibrariesEngineTest : public ::testing::Test {
 protected:
  // The libraries included as they stand, the harnesses of their chosen
  // statements, one operating point. Empty when the engine ran it; else
  // what it said.
  std::string Run(const std::vector<ChosenLibrary>& libraries, const std::string& stem) {
    std::string deck = "libraries " + stem + "\n";
    size_t k = 0;
    for (const ChosenLibrary& library : libraries) {
      deck += ".include \"" + library.path + "\"\n";
      for (const LibraryStatement& s : library.statements) deck += Harness(s, k++);
    }
    deck += ".model harness_adc adc_bridge(in_low=0.4 in_high=0.6)\n"
            ".model harness_dac dac_bridge(out_low=0 out_high=1)\n.op\n.end\n";
    WriteFileBytes(folder_.File(stem + ".cir"), deck);
    const int code = RunXspice({"-r", folder_.File(stem + ".out"), "-b", folder_.File(stem + ".cir")},
                               folder_.Path().string());
    const std::string log = ReadFileBytes(folder_.File(stem + ".log"));
    const RawFile raw = ReadRawFile(folder_.File(stem + ".out"));
    const bool ran = code == 0 && raw.error.empty() && raw.Find("Operating Point") != nullptr;
    // A parameter the engine does not know means a model it read as
    // another device, or in part.
    if (ran && log.find("unrecognized parameter") == std::string::npos) return {};
    return "exit " + std::to_string(code) + " " + raw.error + "\n" + deck + "\n" + log;
  }

  TempFolder folder_;
};

// All libraries in one engine run; only when it fails, each library alone
// and then each statement of a failing library alone, to name the culprit.
TEST_F(ShippedLibrariesEngineTest, EveryModelAndSubcircuitLoadsInTheEngine) {
  std::vector<ChosenLibrary> libraries;
  size_t models = 0, subcircuits = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(VEL_SOURCE_DIR) + "/data")) {
    if (entry.path().extension() != ".lib") continue;
    ChosenLibrary library{entry.path().string(), {}};
    for (const LibraryStatement& s : ReadStatements(ReadFileBytes(library.path))) {
      if (IsTemplate(s)) continue;
      EXPECT_NE(Harness(s, 0), "") << library.path << ": " << s.name << ": no device of the model type " << s.type;
      library.statements.push_back(s);
      ++(s.subcircuit ? subcircuits : models);
    }
    if (!library.statements.empty()) libraries.push_back(library);
  }
  // The functional library holds only the controlled sources' gains.
  EXPECT_GE(libraries.size(), 8u);
  EXPECT_GE(models, 30u);
  EXPECT_GE(subcircuits, 60u);
  const std::string all = Run(libraries, "all");
  if (all.empty()) return;
  ADD_FAILURE() << all;
  for (size_t l = 0; l < libraries.size(); ++l) {
    const std::string stem = "lib" + std::to_string(l);
    if (Run({libraries[l]}, stem).empty()) continue;
    for (size_t k = 0; k < libraries[l].statements.size(); ++k) {
      const std::string said = Run({{libraries[l].path, {libraries[l].statements[k]}}}, stem + "_" + std::to_string(k));
      EXPECT_EQ(said, "") << libraries[l].path << ": " << libraries[l].statements[k].name;
    }
  }
}

}  // namespace
}  // namespace vel::testing
