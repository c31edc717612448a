#pragma once
// One SPICE parameter set: a .MODEL statement (its name/value pairs), a
// .SUBCKT definition (its text lines, line 0 the header) or a .LIB block;
// inside a component record it may also stand for a subcircuit schematic,
// an independent source or no model at all.
//
// Two stored forms: the full form of model library databases, and the
// header form that every component record carries (identity and flags,
// no items). Text-valued items are evaluated against the evaluator's
// variables and become numbers for good once that succeeds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/database_id_info.h"
#include "foundation/name_value_data.h"
#include "platform/archive.h"

class TCSpiceTextStream;

class TCSpiceParameters : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSpiceParameters)
 public:
  void Copy(const TCSpiceParameters& source) { *this = source; }
  // Everything but the items and the string list.
  void CopyHeader(const TCSpiceParameters& source);

  // The full form.
  void Serialize(vel::Archive& ar) override;
  // The form inside a component record: identity, mark flag, the two
  // spare ints and has-values.
  void SerializeHeader(vel::Archive& ar);

  // Index of the first item named `name` ignoring case, or -1.
  int FindParameter(std::string_view name) const;

  // False when absent. A text item is evaluated first against the
  // assignment context; when that fails its stored number is answered.
  bool GetValue(std::string_view name, double& value);
  // False (nothing changed) for a zero L or W of a MOS model; an absent
  // name is appended as a numeric item.
  bool SetValue(std::string_view name, double value);
  // The item's text value, empty for numeric items; false when absent.
  bool GetText(std::string_view name, std::string& text) const;
  // GetText without quotes, brackets and braces.
  bool GetPlainText(std::string_view name, std::string& text) const;
  // An existing item keeps its is-text flag; an absent name is appended
  // as a text item.
  bool SetText(std::string_view name, std::string_view text);
  void SetParameterEnabled(std::string_view name, bool flag);

  void UpdateHasValues();

  // "name=value " for every item, the last included.
  std::string GetAssignmentText() const;
  // Replaces the items by the pairs of a "name=value ..." text; an empty
  // text leaves them alone.
  void SetFromAssignmentText(std::string_view text);

  // Defines the variables of `assignmentList`, then evaluates every text
  // item (or the one at `index`) against them.
  void EvaluateExpressionParameters(std::string_view assignmentList);
  void EvaluateExpressionParameter(std::string_view assignmentList, int index);

  // True when the entry carries nothing but symbol annotation.
  bool HasOnlySymbolInfo() const;

  // Names (entry_names.cpp). Answers the name when it ends in a corner
  // suffix (the entry takes that corner and grade), else the name with the
  // entry's own suffix appended.
  std::string ApplyCornerSuffix(std::string_view name);
  // A model takes the name; a subcircuit or library block also rewrites
  // the name in its line 0. An entry of another kind without lines is left
  // alone.
  void Rename(std::string_view newName);
  // The binned MOS model of the model database that suits a device of
  // this width and length; the entry's own name when the database does not
  // know the entry or it is no model. Defined with the model database
  // (libraries/binned_models.cpp), whose data it needs.
  std::string SelectModelNameForSize(double width, double length) const;

  // MOSFET width from an operating point (mos_size_solver.cpp). On entry
  // `size` holds the channel length (metres); on success the width that
  // carries `id` at the given terminal voltages. False, `size` unchanged,
  // for a zero current or length, a level other than 1, 2 or 8, or a
  // width that is not a finite positive number (a cut-off device among
  // them). P-type models take the voltages and current negated.
  bool SolveMosSize(double vds, double vgs, double vbs, double id, double& size);
  // P + LP/leff + WP/weff + PP/(leff*weff) of the binned parameter `name`;
  // a term whose divisor is 0 is left out.
  double GetBinnedValue(std::string_view name, double leff, double weff);

  // Device tables (device_tables.cpp).
  // The SPICE instance letter of the model type, '?' when unknown.
  char GetDeviceLetter() const;
  // True for the digital (code model) types.
  bool IsDigitalModel() const;
  // One line per item: "letter value name nominal-name" for an enabled
  // item, an empty line for a disabled one. `lines` is emptied first.
  void BuildReRunLines(std::vector<std::string>& lines) const;
  // The same with the letter given: an "ako:" model without a device type
  // takes the letter of the model it refers to, which only its library
  // holds.
  void BuildReRunLines(std::vector<std::string>& lines, char deviceLetter) const;

  // Subcircuit text (subckt_text.cpp).
  // The "name=value ..." part of a header line without "params:"; empty
  // when the line holds no "=".
  static std::string GetHeaderParameterText(std::string_view line);
  // GetHeaderParameterText of line 0; empty without lines.
  std::string GetSubcktParameterText() const;
  // Fills `pins` (emptied first) and answers them each followed by a blank.
  std::string GetSubcktPins(std::vector<std::string>& pins) const;
  // Line 0 becomes ".keyword name pins text"; an empty text changes nothing.
  void SetSubcktParameterText(std::string_view parameterText);
  // Evaluates the parameters into the body, then cuts the parameter part
  // off the header. What only the engine can evaluate stays for it: a
  // header assignment stays in the header, a .param line stays with the
  // parameters' values put in; a .param line folded whole becomes "*".
  // Works in place: call it on a copy of a library entry.
  void PrepareSubcktForNetlist(std::string_view overrideText, std::string_view secondOverrideText);
  // The header's assignments, replaced by each override that is not empty,
  // then EvaluateSubcktParams with braces.
  void EvaluateSubcktWithOverrides(std::string_view overrideText,
                                   std::string_view secondOverrideText);
  // Defines the assignments and the body's .param names, then replaces
  // every open...close expression of the body (line 0 untouched) by its
  // value in "%e" form.
  void EvaluateSubcktParams(std::string_view assignments, char open, char close);
  // With the "Add subckt current save voltage sources" option on, routes
  // every pin through a zero-volt source; probed subcircuits are left alone.
  void AddPinCurrentProbes();
  // With the "Flatten nested .subckts" option on, moves nested .subckt
  // ... .ends blocks of written lines behind the other lines.
  static void MoveNestedSubckts(std::vector<std::string>& lines);

  // SPICE model text (model_text_reader.cpp, model_text_writer.cpp).
  // Reads the next .MODEL, .SUBCKT or .LIB statement of the stream into
  // this entry; false at the end of the stream without one, or when the
  // statement is refused. Fields the statement does not set keep what they
  // held, so a caller reading a file gives every statement a fresh entry.
  bool ReadEntry(TCSpiceTextStream& stream);
  // Name, model type and items of a .MODEL or .LIB entry from its lines.
  bool ParseModelText(const std::vector<std::string>& lines);
  // Models through WriteModelLines (filtered for the netlist), everything
  // else through WriteLibOrSubcktLines. False, `out` untouched, when there
  // is nothing to write.
  bool WriteLines(std::vector<std::string>& out, bool forNetlist, bool exponentFormat);
  bool WriteModelLines(std::vector<std::string>& out, bool filter, bool exponentFormat);
  bool WriteLibOrSubcktLines(std::vector<std::string>& out, bool forNetlist);
  // Whether the netlist takes this model item. May change the entry: the
  // model type is lower-cased, a MOS model gains Level=1 when it has none
  // and Level 49 becomes 8.
  bool IsParameterAccepted(TCNameValueData item);
  // The model type as the netlist writes it: an "ako:" reference without a
  // corner suffix gets this entry's, as the reader gave the model it names.
  std::string NetlistModelType() const;
  // The symbol name and file into the text: two bracketed text items of a
  // model, the "* _QV_Symbol [file] [name]" comment of a subcircuit.
  void WriteSymbolAnnotation();
  void WriteSymbolParameters();
  // The reader's picks from a subcircuit's lines and a model's items.
  bool ReadSymbolComment(std::string_view line);
  void ReadSubcktModelTypeComment(std::string_view line);
  void ReadSymbolParameters();
  // Behavioural VALUE= sources of a subcircuit become B sources.
  void ConvertValueSources();
  // The lines a library file holds for this entry (subckt_library_form.cpp):
  // for a subcircuit its lines without the probe sources and with every
  // line the reader converted back as the file had it (lines changed in
  // memory as they are now); for other kinds the item names.
  std::vector<std::string> SubcktLibraryLines() const;

  friend bool operator==(const TCSpiceParameters&, const TCSpiceParameters&) = default;

  // Cleared when the entry is read from text; otherwise only kept.
  int32_t markFlag = 0;
  // Some value of the model text holds "{"; the netlist writer needs to
  // define parameters before the model.
  bool hasExpressions = false;
  int32_t spareInt1 = 0;
  int32_t spareInt2 = 0;
  int32_t hasValues = 1;
  // The entry's item in the model tree pane; never stored.
  int32_t treeItem = 0;
  TCDataBaseIdInfo identity;
  std::vector<TCNameValueData> items;
  // Copied only; never stored.
  std::vector<std::string> stringList;
  // name=value pairs that text items are evaluated against (the netlist
  // writer puts a part's instance assignments here); never stored.
  std::string assignmentContext;
  // For subcircuits the device type they stand for, upper-case ("SUB"
  // when they name none); never stored.
  std::string subcktModelType;
  // A .LIB block's lines as read, written back as they were by the
  // library form (its parsed items serve the netlist form); empty for
  // other kinds and for blocks not read from text. Never stored.
  std::vector<std::string> libraryBlockLines;
  // A subcircuit's lines as the library file has them, before the reader
  // adds the netlist's probe and B sources; empty for other kinds and for
  // subcircuits not read from text. Never stored.
  std::vector<std::string> subcktLinesAsRead;
};
