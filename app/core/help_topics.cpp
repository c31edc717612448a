#include "app/core/help_topics.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/ui_services.h"

namespace fs = std::filesystem;

namespace vel {
namespace {

constexpr int kHelpTopicBase = 0x20000;

struct TopicRow {
  int dialogId;
  const char* topic;
};

// Dialog template id and its page; the names are the pages' file names.
// Two dialogs may share a page (the device designer's covers 179 and 311).
constexpr TopicRow kTopics[] = {
    {106, "afxc36b7"},          // Page Properties
    {107, "afxc2ks3"},          // Draw Options
    {108, "afxc019v"},          // Colors
    {109, "afxc05wn"},          // Select Fonts
    {112, "afxc63sj"},          // AC
    {114, "afxc812d"},          // Temperature
    {116, "afxc886x"},          // Sensitivity
    {127, "afxc9s36"},          // engine and program folders
    {131, "afxc9s35"},          // General
    {138, "afxc1ldf"},          // Labels
    {139, "afxc36gj"},          // Pins
    {140, "afxc7ing"},          // Model
    {179, "DeviceDesigner"},    // Wire Properties
    {181, "afx36gj"},           // Pin Properties
    {184, "afxafxc7jlf"},       // Pin Label
    {185, "afx14vn"},           // Wire Label
    {188, "afxc059q"},          // Spice Options
    {189, "afxc0fxv"},          // DC
    {190, "afxc1k1f"},          // Transient/Fourier
    {191, "afxc3xmb"},          // Labels
    {192, "afxc4hf7"},          // Parametric
    {193, "afxc7jsf"},          // Pole-Zero
    {194, "afxc7bxq"},          // Distortion
    {195, "afxc0a29"},          // Noise
    {196, "Subckts"},           // Model
    {197, "afxc0qhu"},          // Models
    {198, "afxc6sc3"},          // Value
    {199, "afxc5mzp"},          // Pins
    {200, "afxc6sc3"},          // Value
    {201, "afxc6sc3"},          // Value
    {202, "afxc6sc3"},          // Value
    {203, "afxc6sc3"},          // Value
    {204, "afxc6sc3"},          // Value
    {205, "afxc4k50"},          // Connector Properties
    {206, "afxc74z7"},          // Labels
    {207, "afxc14oj"},          // Labels
    {208, "afxc7jlf"},          // Pins
    {209, "afxc7ing"},          //
    {210, "afxc6hv7"},          // Test Points
    {213, "afxc9xf7"},          // Labels
    {214, "afxc3l9v"},          // Labels
    {215, "afxc1o1f"},          // Labels
    {216, "afxc9xf7"},          // Labels
    {217, "afxc6pv7"},          // Labels
    {218, "afxc2sc3"},          // Labels
    {219, "ControlledSources"}, // Labels
    {220, "afx6d2a"},           //
    {222, "SymbolSchematic"},   // Symbol
    {225, "afxc6d2a"},          // Symbols
    {226, "afxc4uus"},          // Output Select
    {231, "afxc1ii7"},          // Options/Misc
    {232, "afxc9vp0"},          // Contact Information
    {233, "afxc0wxa"},          // Worst Case
    {236, "afxc7kkz"},          // Signals
    {237, "afxc9qzs"},          // Graph
    {238, "afxc67ar"},          // Labels
    {246, "afxc8oj6"},          // Calculator
    {250, "afx03le"},           // Electronic Formulas - Passive
    {252, "afxc5otv"},          // Labels
    {253, "afxc2drm"},          // Design and Place Filter
    {255, "afxc6voz"},          // Labels
    {256, "afxc9p0z"},          // PCB Data
    {259, "PulseAnalysis"},     // Pulse Signal Analysis
    {260, "TransientPower"},    // Transient Average Power
    {263, "afxc7jsf"},          // Pole-Zero Data
    {264, "afxc0mgi"},          // Pins
    {274, "CreateSymbol"},      // Create Symbol From Schematic
    {275, "CreateSymbol"},      // Create Symbol For Models and Subckts
    {301, "Circuits"},          // Circuit Properties
    {309, "afxc0mgi"},          // Pin Properties
    {310, "TransientAverages"}, // Transient Averages (RMS/Pk-Pk)
    {311, "DeviceDesigner"},    // QV Device Designer
    {314, "BipolarLabels"},     // Labels
    {315, "afxc9xf7"},          // Labels
    {316, "URCResister"},       // Labels
    {318, "SchematicParameters"},  // SchParam
};
static_assert(std::size(kTopics) == 76);

constexpr const char* kNoHelpFolder = "The help pages were not found in %s; help is not available";

bool IsHelpFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

std::string_view GetHelpTopic(int contextId) {
  for (const TopicRow& row : kTopics) {
    if (kHelpTopicBase + row.dialogId == contextId) return row.topic;
  }
  return kDefaultHelpTopic;
}

std::string GetHelpTopicPath(int contextId) { return "::/html/" + std::string(GetHelpTopic(contextId)) + ".htm"; }

std::optional<std::string> HelpPages::PageOrDefault(const std::string& file) {
  const std::string folder = HelpFolder();
  if (IsHelpFile(folder + file)) return folder + file;
  const std::string general = folder + kDefaultHelpTopic + ".htm";
  if (IsHelpFile(general)) return general;
  if (!told_) {
    told_ = true;
    std::string text = kNoHelpFolder;
    text.replace(text.find("%s"), 2, folder);
    Ui().AddLogLine("Warning", text);
  }
  return std::nullopt;
}

std::optional<std::string> HelpPages::PageFor(int contextId) {
  return PageOrDefault(std::string(GetHelpTopic(contextId)) + ".htm");
}

std::optional<std::string> HelpPages::NamedPage(const std::string& name) {
  // Only a plain file name of the help folder.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    return PageOrDefault(std::string(kDefaultHelpTopic) + ".htm");
  }
  return PageOrDefault(name);
}

}  // namespace vel
