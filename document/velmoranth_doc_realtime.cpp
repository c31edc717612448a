// A part edited while its schematic simulates reaches the running engine.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "dialogs/records/generator_data.h"
#include "document/document_links.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_object.h"
#include "foundation/ascii_text.h"
#include "foundation/spice_value.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/realtime_changes.h"

namespace {

constexpr uint8_t kResistorKind = 4;
constexpr uint8_t kInductorKind = 6;

}  // namespace

double TCVelmoranthDoc::EvaluateParameterExpression(std::string_view text) {
  TCVelmoranthDoc* root = GetRootDocument();
  const TCAnalysisSetup* setup = root != nullptr ? root->GetAnalysisSetup() : GetAnalysisSetup();
  return setup != nullptr ? setup->EvaluateValue(text) : ParseSpiceValueWithMeg(std::string(text));
}

void TCVelmoranthDoc::SendParameterChange(const std::string& designator, float value, int number) {
  // The engine runs for the root schematic, with the root's setup: its
  // runner holds the channel. A change with no engine of this schematic
  // running would wait on the channel and act on the next run, which never
  // asked for it.
  TCVelmoranthDoc* root = GetRootDocument();
  if (root == nullptr || !RealTimeChangesOn(root->GetAnalysisSetup())) return;
  // A source's zero (0 V, no delay, no offset) is a value like any other.
  std::string device = designator;
  if (!GetHierarchicalId().empty()) device += ":" + GetHierarchicalId();
  device = ToLowerAscii(device);
  TCDocumentRunner* runner = root->GetExistingRunner();
  if (runner == nullptr || !runner->HasLiveEngine()) return;
  runner->PostParameterChange(device, value, number);
}

void TCVelmoranthDoc::SendPassiveValue(const TCSchematicObject& object) {
  const uint8_t kind = object.record.componentKind;
  if (kind < kResistorKind || kind > kInductorKind) return;
  // A passive part of no value is no circuit the engine can solve.
  const double value = EvaluateParameterExpression(object.GetLabelText(2));
  if (value != 0.0) SendParameterChange(object.GetLabelText(3), float(value), 0);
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
