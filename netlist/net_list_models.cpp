// The model statements of the control file: one per distinct model, from
// the libraries, each part's private model under its own name. In
// tolerance mode (a worst-case run or a device sweep) every component line
// names a nominal "_XN" model: the statement under that name carries the
// run's corner data, and resistors, capacitors and inductors get models of
// their own that hold their varied value.

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "foundation/expression_evaluator.h"
#include "foundation/file_helpers.h"
#include "foundation/subckt_text.h"
#include "netlist/card_numbers.h"
#include "netlist/component_spice_text.h"
#include "netlist/corner_names.h"
#include "netlist/label_text.h"
#include "netlist/library_block.h"
#include "netlist/model_choice.h"
#include "netlist/model_lookup.h"
#include "netlist/net_list.h"
#include "netlist/netlist_words.h"
#include "netlist/netlist_strings.h"
#include "netlist/parameter_list_text.h"
#include "netlist/passive_models.h"
#include "netlist/subcircuit_label_parameters.h"
#include "netlist/source_wrappers.h"
#include "schematic/schematic_object.h"
#include "simulation/records/sweep_kind.h"

namespace text = vel::netlist_text;
namespace kind = vel::part_kind;
namespace corner = vel::corner_names;
using vel::netlist_words::FirstWord;
using vel::netlist_words::Trimmed;

namespace {

bool IsPassive(const TCSchematicObjectData& record) {
  const int k = record.componentKind;
  return k == kind::kResistor || k == kind::kCapacitor || k == kind::kInductor;
}

// Transistors without model values name their model by label 2's first
// word.
bool NamesModelByLabel(const TCSchematicObjectData& record) {
  const int k = record.componentKind;
  return record.model.hasValues == 0 &&
         (k == kind::kBipolar || k == kind::kMosfet || kind::IsJfet(k));
}

// Parts written by value need no model; a diode is always written by its
// model, a transistor by the one its label names, and sources never are.
bool NeedsModel(const TCSchematicObjectData& record, bool tolerance) {
  if (record.modelKind == TCSchematicObjectData::kSchematicModel ||
      record.modelKind == TCSchematicObjectData::kIndependentSource) {
    return false;
  }
  if (tolerance && IsPassive(record)) return true;
  // A controlled source's line names no model, whatever its library model
  // holds: a statement of its type would only stop the engine.
  if (record.componentKind == 7 || record.componentKind == 14) return false;
  return record.model.hasValues != 0 || record.componentKind == kind::kDiode ||
         NamesModelByLabel(record);
}

// A part written as an instance of a library subcircuit: its line names
// the subcircuit whether or not its model carries values.
bool NamesLibrarySubcircuit(const TCSchematicObjectData& record) {
  if (vel::IsLibrarySubcircuitBlock(record)) return true;
  const int k = record.componentKind;
  return (k == kind::kSubcircuit || k == 19 || k == kind::kParameterSubcircuit) &&
         record.modelKind != TCSchematicObjectData::kSchematicModel &&
         record.modelKind != TCSchematicObjectData::kIndependentSource;
}

std::string SizedModelName(const TCSchematicObjectData& record) {
  if (NamesModelByLabel(record) && record.LabelCount() > 2) {
    return FirstWord(record.LabelAt(2).text);
  }
  double w = 1.0, l = 1.0;
  if (record.componentKind == kind::kMosfet && record.LabelCount() >= 10) {
    w = record.GetLabelValueText(4);
    l = record.GetLabelValueText(5);
  }
  return record.model.SelectModelNameForSize(w == 0.0 ? 1.0 : w, l == 0.0 ? 1.0 : l);
}

// Parts of one key share one statement. In tolerance mode a resistor,
// capacitor or inductor has a key of its own, and any other part's key
// leaves out its corner suffix: all corners of a model are one statement.
std::string ModelKey(const TCSchematicObjectData& record, bool tolerance) {
  const std::string name = SizedModelName(record);
  if (!tolerance || NamesModelByLabel(record)) return name;
  if (IsPassive(record)) return name + record.LabelAt(3).text;
  return corner::WithoutCornerSuffix(name);
}

}  // namespace

bool TCNetList::UserLibraryDefines(const std::string& name) const {
  // The netlist reads the user's library and include files as they stand:
  // the schematic's own library and whatever the set-up lists. The control
  // file is written afresh after this, so what it held before counts not.
  const auto defines = [&](const std::string& file) {
    return !file.empty() && file != controlPath_ && vel::model_choice::FileDefinesModel(file, name);
  };
  return std::any_of(setup_.IncludeFiles.begin(), setup_.IncludeFiles.end(), defines) ||
         std::any_of(setup_.LibraryFiles.begin(), setup_.LibraryFiles.end(), defines);
}

bool TCNetList::BlockSchematicFound(const TCSchematicObject& part) {
  // A block stands for the schematic it names; without one the engine
  // would only find an unknown subcircuit. A board needs no schematic.
  if (pcbFormat_ != 0) return true;
  const std::string& path = part.record.symbol.schematicPath;
  if (path.empty()) {
    Report(text::kNetlistError, vel::model_choice::MissingModelMessage(
                                    LabelTextOf(part, 3), LabelTextOf(part, 0), ""));
    return false;
  }
  // Asked once per schematic, however many blocks stand for it.
  auto [known, added] = blockSchematicsFound_.try_emplace(path, false);
  if (added) known->second = FileExists(path);
  if (known->second) return true;
  Report(text::kNetlistError, "Block " + LabelTextOf(part, 3) + " (" + LabelTextOf(part, 0) +
                                  ") stands for the schematic " + path +
                                  ", which is missing: draw that schematic or choose another block");
  return false;
}

bool TCNetList::WriteModelStatements() {
  // The first part of every key writes it, subcircuits included; private
  // models are written per part and take no other part's statement away.
  const bool tolerance = ToleranceModeOf(setup_) != 0;
  blockSchematicsFound_.clear();
  std::unordered_set<std::string> written;
  for (TCSchematicObject* part : parts_) {
    TCSchematicObjectData& record = part->record;
    record.netlister = this;
    if (tolerance && kind::IsSource(record.componentKind)) {
      // A varied source's line names its own wrapper subcircuit; no other
      // source's line names one.
      std::vector<std::string> lines;
      try {
        if (!IsSwept(record, setup_, &sweptNames_)) continue;
        lines = SourceWrapperLines(record, setup_, &sweptNames_);
      } catch (const std::invalid_argument& fault) {
        Report(text::kNetlistError,
               "The source " + LabelTextOf(*part, 3) + " cannot be written: " + fault.what());
        return false;
      }
      if (lines.empty()) continue;
      for (const std::string& line : lines) {
        if (!vel::netlist_cards::BreaksCard(line)) continue;
        Report(text::kNetlistError, "The source " + LabelTextOf(*part, 3) +
                                        " holds a line break or another control character");
        return false;
      }
      controlLines_.insert(controlLines_.end(), lines.begin(), lines.end());
      controlLines_.push_back("");
      continue;
    }
    std::vector<std::string> lines;
    if (!PartModelLines(*part, tolerance, written, lines, false)) return false;
    controlLines_.insert(controlLines_.end(), lines.begin(), lines.end());
  }
  return true;
}

bool TCNetList::PartModelLines(TCSchematicObject& part, bool tolerance,
                               std::unordered_set<std::string>& written,
                               std::vector<std::string>& out, bool block) {
  TCSchematicObjectData& record = part.record;
  record.netlister = this;
  if (record.modelKind == TCSchematicObjectData::kSchematicModel && !vel::IsLibrarySubcircuitBlock(record)) {
    return BlockSchematicFound(part);
  }
  // The statement is looked up by the model name, which a block placed
  // from the table has not yet been given.
  if (vel::IsLibrarySubcircuitBlock(record)) record.model.identity.name = vel::LibraryBlockModelName(record);
  if (!NeedsModel(record, tolerance) && !NamesLibrarySubcircuit(record)) return true;
  // A part whose line names its model by its label shares the label's
  // statement even when its model is its own. A subcircuit is written
  // once however many parts use it (the engine ignores a second
  // definition of a name, with a warning): only a part with parameters of
  // its own gets a private one, under its designator.
  const bool own = !NamesModelByLabel(record) && record.netlistFlag != 0;
  const std::string key = ModelKey(record, tolerance);
  if (!own && !written.insert(key).second) return true;
  // The line of a resistor, capacitor or inductor names its per-instance
  // model whether or not its model has values: that is the statement.
  if (tolerance && IsPassive(record)) {
    out = PassiveModelLines(record, setup_, &sweptNames_);
    out.push_back("");
  } else if (!ModelStatementLines(part, out)) {
    // A line that names a model nothing defines would only fail in the
    // engine: the user is told here which part needs a model chosen. The
    // user's own library text may define it, controlled sources name none,
    // and a board's netlist needs no models at all.
    const std::string name = SizedModelName(record);
    const bool namesNoModel = record.componentKind == 7 || record.componentKind == 14;
    if (namesNoModel || pcbFormat_ != 0 || UserLibraryDefines(name)) {
      Report(text::kWarning, std::string(text::kModelNotFound) + (block ? ": " : " ") + name +
                                 (block ? " for device " : " for ") + LabelTextOf(part, 3));
    } else {
      Report(text::kNetlistError, vel::model_choice::MissingModelMessage(
                                      LabelTextOf(part, 3), LabelTextOf(part, 0), name));
      return false;
    }
  }
  // A line break inside a model's text would start a card of its own.
  for (const std::string& line : out) {
    if (!vel::netlist_cards::BreaksCard(line)) continue;
    Report(text::kNetlistError, "The model " + SizedModelName(record) + " of " +
                                    LabelTextOf(part, 3) +
                                    " holds a line break or another control character");
    return false;
  }
  return true;
}

bool TCNetList::ModelStatementLines(TCSchematicObject& part, std::vector<std::string>& out) {
  TCSchematicObjectData& record = part.record;
  // A line that names its model by the label's word is written as the
  // label stands: its statement keeps that name, with no corner and no
  // designator added.
  const bool byLabel = NamesModelByLabel(record);
  const bool tolerance = ToleranceModeOf(setup_) != 0 && !byLabel;
  // Whenever a sweep or a re-run list is on, the run's corner texts choose
  // the data of the model the line names: every corner in one engine run
  // (each corner's model library), Monte Carlo trials around the chosen
  // corner, and every parametric sweep alike.
  const bool cornerData =
      tolerance || (!byLabel && (setup_.ReRun.Mode != 0 || setup_.Parametric.Sweep.Enabled != 0));
  TCSpiceParameters wanted = record.model;
  wanted.identity.name = SizedModelName(record);
  const TCSpiceParameters* found = NetlistModelLookup().FindModel(wanted);
  if (found == nullptr) {
    // A part by value whose line still names a model: the engine's
    // defaults under that name, so the line finds its model.
    if (record.model.hasValues == 0 && !wanted.identity.name.empty() &&
        !record.model.identity.modelType.empty() && !NamesLibrarySubcircuit(record)) {
      const std::string name =
          tolerance ? corner::WithCornerSuffix(wanted.identity.name, "_XN") : wanted.identity.name;
      out.push_back(".MODEL " + name + " " + record.model.identity.modelType);
      out.push_back("");
      return true;
    }
    return false;
  }
  std::string type = found->identity.modelType;
  for (char& c : type) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (type == "b" || type == "e" || type == "g" || type == "h" || type == "f") return true;
  const std::string nominal = found->identity.name;
  std::string suffix;
  TCSpiceParameters model = *found;
  if (cornerData) {
    int sweepKind = GetSweepKindOfModel(found->identity.modelType);
    if (sweepKind == 3) sweepKind = ModelTypeToSweepKind(found->identity.modelType);
    const auto& texts = setup_.ReRun.Texts;
    if (sweepKind >= 0 && size_t(sweepKind) < texts.size() && !texts[size_t(sweepKind)].empty()) {
      suffix = texts[size_t(sweepKind)];
      TCSpiceParameters cornerWanted = wanted;
      cornerWanted.identity.name = corner::WithCornerSuffix(wanted.identity.name, suffix);
      if (const TCSpiceParameters* cornerModel = NetlistModelLookup().FindCornerModel(cornerWanted)) {
        model = *cornerModel;
      } else if (sweepKind == 3) {
        Report(text::kNetlistWarning, "Unable to find worst case .subckt model " +
                                          cornerWanted.identity.name +
                                          ", existing model used instead");
      } else {
        // The nominal data keeps the line's model, but the run is not the
        // corner the user asked for: the log says so.
        Report(text::kWarning, std::string(text::kModelNotFound) + " " +
                                   cornerWanted.identity.name + " for " + LabelTextOf(part, 3));
      }
    }
  }
  if (record.modelKind == TCSchematicObjectData::kSubcircuitModel) {
    // The body sees the schematic's parameters, then the header's
    // defaults (a subcircuit's own name hides the schematic's), then the
    // part's own parameters, read over the schematic's, which replace the
    // defaults of the same names.
    const ExpressionVariablesScope scope;
    // Only the schematic's values our evaluator knows go along: one it
    // cannot read must not cost the body its other values.
    const std::string schematic = Trimmed(ResolvedAssignmentText(record.GetParameterListText()));
    const std::string own = Trimmed(ParameterListText(record) + " " +
                                    vel::netlist_parts::SubcircuitLabelParameters(record));
    std::string assignments;
    const bool hasOwn = !own.empty() && own.find('=') != std::string::npos;
    const bool hasSchematic = schematic.find('=') != std::string::npos;
    if (hasOwn || hasSchematic) {
      const std::string defaults =
          model.items.empty() ? std::string()
                              : TCSpiceParameters::GetHeaderParameterText(model.items.front().name);
      if (hasSchematic) assignments = schematic + " ";
      assignments += defaults;
      if (hasOwn) {
        const std::string evaluated = EvaluateAssignmentText(schematic, own);
        assignments += " " + (evaluated.empty() ? own : evaluated);
      }
    }
    model.PrepareSubcktForNetlist(assignments, "");
  } else {
    // The model's expressions may name the schematic's parameters and the
    // part's own instance parameters.
    const std::string context = record.GetParameterListText() + " " + ParameterListText(record);
    const ExpressionVariablesScope scope;
    model.EvaluateExpressionParameters(context);
  }
  if (tolerance) {
    // The component lines name the nominal model; under that name the
    // statement carries the corner's data.
    const std::string nominalName = corner::WithCornerSuffix(nominal, "_XN");
    out.push_back("* Model " + nominalName + " is data from model " + model.identity.name);
    model.Rename(nominalName);
  } else if (cornerData && !suffix.empty()) {
    out.push_back("* Model " + wanted.identity.name + " is data from model " + model.identity.name);
    model.Rename(wanted.identity.name);
  }
  if (record.netlistFlag != 0 && !byLabel) model.Rename(LabelTextOf(part, 3) + model.identity.name);
  std::vector<std::string> statement;
  if (!model.WriteLines(statement, true, false)) return false;
  out.insert(out.end(), statement.begin(), statement.end());
  out.push_back("");
  return true;
}
