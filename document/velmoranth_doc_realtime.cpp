// A part edited while its schematic simulates reaches the running engine.

#include <cctype>
#include <initializer_list>
#include <string_view>

#include "dialogs/records/generator_data.h"
#include "document/document_links.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_object.h"
#include "foundation/spice_value.h"
#include "simulation/records/analysis_setup.h"

namespace {

// Resistors, capacitors and inductors: the engine's element letter is the
// designator's first letter.
bool IsPassiveName(std::string_view name) {
  if (name.empty()) return false;
  const char letter = char(std::tolower(static_cast<unsigned char>(name.front())));
  return letter == 'r' || letter == 'c' || letter == 'l';
}

}  // namespace

double TCVelmoranthDoc::EvaluateParameterExpression(std::string_view text) {
  TCVelmoranthDoc* root = GetRootDocument();
  const TCAnalysisSetup* setup = root != nullptr ? root->GetAnalysisSetup() : GetAnalysisSetup();
  return setup != nullptr ? setup->EvaluateValue(text) : ParseSpiceValueWithMeg(std::string(text));
}

void TCVelmoranthDoc::SendParameterChange(const std::string& designator, float value, int number) {
  const TCAnalysisSetup* setup = GetAnalysisSetup();
  if (setup == nullptr || setup->Transient.RealTimeChanges == 0) return;
  // A passive part of no value is no circuit the engine can solve; a
  // source's zero (0 V, no delay, no offset) is a value like any other.
  if (value == 0.0f && number == 0 && IsPassiveName(designator)) return;
  std::string device = designator;
  if (!GetHierarchicalId().empty()) device += ":" + GetHierarchicalId();
  for (char& c : device) c = char(std::tolower(static_cast<unsigned char>(c)));
  // The engine runs for the root schematic: its runner holds the channel.
  // A change with no engine of this schematic running would wait on the
  // channel and act on the next run, which never asked for it.
  TCVelmoranthDoc* root = GetRootDocument();
  if (root == nullptr) return;
  TCDocumentRunner* runner = root->GetRunner();
  if (runner == nullptr || !runner->HasLiveEngine()) return;
  runner->PostParameterChange(device, value, number);
}

void TCVelmoranthDoc::SendSourceValues(const TCSchematicObject* object) {
  if (object == nullptr || !object->record.sourceData) return;
  const TCGeneratorData& source = *object->record.sourceData;
  const std::string name = object->GetLabelText(3);
  const auto send = [&](int index, const std::string& text) {
    SendParameterChange(name, float(EvaluateParameterExpression(text)), index);
  };
  const auto sendAll = [&](std::initializer_list<const std::string*> texts) {
    int index = 0;
    for (const std::string* text : texts) send(index++, *text);
  };
  switch (object->record.componentKind) {
    case 21:
    case 27: send(-1, source.dc.dcText); break;
    case 22:
    case 28: {
      const TCSineGeneratorData& s = source.sine;
      sendAll({&s.offsetText, &s.amplitudeText, &s.frequencyText, &s.delayText, &s.dampingText});
      break;
    }
    case 23:
    case 29: {
      const TCPulseGeneratorData& p = source.pulse;
      sendAll({&p.initialValueText, &p.pulsedValueText, &p.delayText, &p.riseTimeText, &p.fallTimeText,
               &p.pulseWidthText, &p.periodText});
      break;
    }
    case 24:
    case 30: {
      const TCExponentialGeneratorData& e = source.exponential;
      sendAll({&e.initialValueText, &e.pulsedValueText, &e.riseDelayText, &e.riseTimeConstantText,
               &e.fallDelayText, &e.fallTimeConstantText});
      break;
    }
    case 26:
    case 32: {
      const TCSFFMGeneratorData& f = source.sffm;
      // The offset goes as stored, the others as their texts read.
      SendParameterChange(name, float(f.offset), 0);
      send(1, f.amplitudeText);
      send(2, f.carrierFrequencyText);
      send(3, f.modulationIndexText);
      send(4, f.signalFrequencyText);
      break;
    }
    default: break;  // piecewise-linear sources and every other kind
  }
}
