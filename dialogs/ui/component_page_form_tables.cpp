/*
 * Describes the layout of dialog pages as data, one table per template id, made of groups of rows
 * with captions and control ids. Small helpers build single rows, further ones build the groups
 * that several pages share, and MakeTables joins them into one list that is built once and then
 * shared. A control id has a meaning only together with its template: 1169 is a distortion value
 * on page 198 but the amplitude on page 200.
 */
#include "dialogs/ui/component_page_form_tables.h"

namespace vel {

namespace {

using K = FormRowKind;

// The check id names the box beside the value, and stays 0 when the row has none. The unit is
// given either as a control id or as fixed text, never both in these tables: the DC value uses
// control 1180, the AC phase the text "Degrees".
FormRow Field(const char* caption, int id, int check = 0, int unitId = 0,
              const char* unit = nullptr) {
  return {K::kField, caption, id, check, unitId, unit};
}
// Takes no unit arguments, so a read-only row never shows one.
FormRow ReadOnly(const char* caption, int id, int check = 0) {
  return {K::kReadOnly, caption, id, check};
}
FormRow Check(const char* caption, int id) { return {K::kCheck, caption, id}; }
FormRow Radio(const char* caption, int id) { return {K::kRadio, caption, id}; }
FormRow Button(const char* caption, int id) { return {K::kButton, caption, id}; }
// Each note is one row, so a longer sentence is split over consecutive notes. The id stays 0
// because no page here refers to a note.
FormRow Note(const char* text, int id = 0) { return {K::kNote, text, id}; }
// For rows whose caption is not fixed in the table: the text is left empty and captionId names the
// control that carries it.
FormRow CaptionField(int captionId, int id, int check) {
  FormRow row = Field("", id, check);
  row.captionId = captionId;
  return row;
}

// Labels 0 to 3: symbol and model name as the templates have them
// (read-only), value and designator editable unless the page says so.
FormGroup LabelRows(const char* symbol, const char* model, const char* value,
                    const char* designator, bool valueCaptionFromCode = false) {
  // The check ids of the last two rows are crossed: value 1061 goes with 1067 and designator 1062
  // with 1066. Pages that add rows of their own must keep clear of 1059 to 1062 and 1064 to 1067.
  FormRow valueRow = Field(value, 1061, 1067);
  // The given text stays in the row as well, so the value row has both a caption and a caption id.
  // Only page 312 asks for this.
  if (valueCaptionFromCode) valueRow.captionId = 1211;
  return {nullptr,
          {ReadOnly(symbol, 1059, 1064), ReadOnly(model, 1060, 1065), valueRow,
           Field(designator, 1062, 1066)}};
}

// Shared by pages 317 and 138. Its current field takes 1077, so a page that includes this group
// cannot use that id for a row of its own.
FormGroup Designer() {
  return {"Device Designer",
          {Radio("None", 1555), Radio("Value set by Drain Voltage", 1556),
           Radio("Value set by Source Voltage", 1557), Radio("Value set by Drain Current", 1558),
           Field("I Drain:", 1077), Note("Set designer pin voltage by a"),
           Note("double-click on the terminals wires")}};
}

// Goes with Designer on the same two pages and chooses which dimension is determined, length or
// width.
FormGroup DesignerMode() {
  return {"Designer Mode",
          {Radio("Determine Length value", 1559), Radio("Determine Width value", 1560)}};
}

// The DC and AC boxes every source value page starts with.
std::vector<FormGroup> SourceTop(const char* topTitle) {
  // The ids are fixed here, so 1166 to 1168, 1180, 1181 and 1200 to 1202 are taken on each source
  // value page. Only the title of the first box varies.
  return {{topTitle, {Field("DC Value:", 1166, 1200, 1180)}},
          {"AC Analysis",
           {Field("AC Value:", 1167, 1201, 1181), Field("AC Phase:", 1168, 1202, 0, "Degrees")}}};
}

// Title and ids are parameters because the pages place these two fields differently: F1 is 1169 on
// page 198, but 1174 on page 200, where 1169 is the amplitude.
FormGroup Distortion(const char* title, int f1, int f1Check, int f1Unit, int f2, int f2Check,
                     int f2Unit) {
  return {title,
          {Field("I.M.D F1 Value:", f1, f1Check, f1Unit), Field("I.M.D F2 Value:", f2, f2Check, f2Unit)}};
}

// The order of the groups is the DC and AC boxes, then the waveform shape, then distortion. A
// shape without rows is left out, so page 198 gets three groups and the other source pages get
// four.
PageFormTable SourcePage(int templateId, const char* topTitle, FormGroup shape,
                         FormGroup distortion) {
  PageFormTable table{templateId, SourceTop(topTitle)};
  if (!shape.rows.empty()) table.groups.push_back(std::move(shape));
  table.groups.push_back(std::move(distortion));
  return table;
}

// Ids are written out row by row because they follow no common rule. A changed number has to match
// the control id that the page's own code uses, and must not repeat another id of the same
// template.
std::vector<PageFormTable> MakeTables() {
  constexpr const char* kOthersTop = "DC, OP, AC Analysis";
  constexpr const char* kDistortion = "Distortion Analysis";
  std::vector<PageFormTable> tables;
  // ---- source value pages
  tables.push_back(SourcePage(198, "All analysis runs", {},
                              Distortion("Small Signal Distortion  Analysis", 1169, 1203, 1348,
                                         1170, 1204, 1349)));
  // The check ids do not follow the row order here: offset has 1207 and delay 1205, while 1206
  // belongs to the first distortion field.
  tables.push_back(SourcePage(
      200, kOthersTop,
      {"Transient Analysis",
       {Field("Amplitude:", 1169, 1203, 1183), Field("Frequency:", 1170, 1204, 0, "Hz"),
        Field("Offset:", 1171, 1207, 1184), Field("Delay:", 1172, 1205, 0, "Seconds"),
        Field("Damping:", 1173, 1208)}},
      Distortion(kDistortion, 1174, 1206, 1348, 1175, 1209, 1349)));
  // On this page the check ids do run in row order, from 1203 for the start amplitude to 1211 for
  // the second distortion field. The value ids do not, and the distortion units are 1184 and 1185
  // instead of 1348 and 1349.
  tables.push_back(SourcePage(
      201, kOthersTop,
      {"Transient Analysis",
       {Field("Start amplitude:", 1178, 1203, 1182), Field("Stop amplitude:", 1179, 1204, 1183),
        Field("Delay:", 1172, 1205, 0, "Seconds"), Field("Rise time:", 1177, 1206, 0, "Seconds"),
        Field("Fall time:", 1176, 1207, 0, "Seconds"),
        Field("Pulse width:", 1174, 1208, 0, "Seconds"),
        Field("Period:", 1175, 1209, 0, "Seconds")}},
      Distortion(kDistortion, 1169, 1210, 1184, 1170, 1211, 1185)));
  // 1192 and 1193 are time constants on this page, while page 203 uses the same numbers for its
  // delete buttons. The distortion checks start at 1210, so 1209 is not used.
  tables.push_back(SourcePage(
      202, kOthersTop,
      {"Transient Analysis",
       {Field("Start amplitude:", 1178, 1203, 1183), Field("Stop amplitude:", 1179, 1204, 1184),
        Field("Tau 1 delay", 1192, 1205, 0, "Seconds"), Field("Tau 1", 1193, 1206, 0, "Seconds"),
        Field("Tau 2 delay", 1194, 1207, 0, "Seconds"), Field("Tau 2", 1195, 1208, 0, "Seconds")}},
      Distortion(kDistortion, 1169, 1210, 1348, 1170, 1211, 1349)));
  // The waveform is a list of points, with fields for the time and value of a point and buttons to
  // insert and delete. The value takes 1169, which moves the distortion fields on to 1170 and
  // 1171.
  tables.push_back(SourcePage(
      203, kOthersTop,
      {"Transient Analysis",
       {{K::kList, nullptr, 1189}, ReadOnly("Point:", 1196), Field("Time:", 1190, 0, 0, "Sec."),
        Field("Value:", 1169, 1203, 1184), Button("&Insert", 1191), Button("&Delete", 1192),
        Button("Del&All", 1193)}},
      Distortion(kDistortion, 1170, 1204, 1348, 1171, 1205, 1349)));
  // The second distortion field is 1172 with unit 1350, because 1171 is already the offset.
  tables.push_back(SourcePage(
      204, kOthersTop,
      {"Transint Analysis",
       {Field("Amplitude:", 1185, 1203, 1183), Field("Modulation index:", 1186, 1204),
        Field("Carrier frequency:", 1187, 1205, 0, "Hz"),
        Field("Signal frequency:", 1188, 1206, 0, "HZ"), Field("Offset:", 1171, 1207, 1184)}},
      Distortion(kDistortion, 1170, 1208, 1348, 1172, 1209, 1350)));
  // ---- the source-type chooser
  tables.push_back(
      {251,
       {{"Generator Type",
         {Radio("DC Volt", 1353), Radio("AC Sine Volt", 1354), Radio("Pulse Volt", 1355),
          Radio("Exponential Volt", 1356), Radio("PWL Volt", 1357), Radio("S.F.F.M.", 1358),
          Radio("DC Current", 1359), Radio("AC Sine Current", 1360), Radio("Pulse Current", 1361),
          Radio("Exponential Current", 1362), Radio("PWL Current", 1363),
          Radio("S.F.F.M. Current", 1364)}}}});
  // ---- label pages
  tables.push_back(
      {312, {LabelRows("Symbol Name:", "Model Name:", "Spice value", "Ref. Designator:", true)}});
  // Spelled out instead of using LabelRows, which would make the first two rows read-only; here
  // title and date can be edited. The ids and the crossed checks are the same as there.
  tables.push_back({238,
                    {{nullptr,
                      {Field("Title:", 1059, 1064), Field("Date and Time:", 1060, 1065),
                       Field("Waveform Type:", 1061, 1067), Field("Ref. Designator:", 1062, 1066)}}}});
  // The first added row pairs 1063 with check 1068 because LabelRows has taken the numbers between
  // them. From 1069 on, each value is followed directly by its check. Pages 218 and 252 continue
  // the same run up to 1074.
  tables.push_back({215,
                    {LabelRows("Symbol Name:", "Spice Name:", "Spice Value:", "Ref. Designator:"),
                     {nullptr,
                      {Field("Multiplier:", 1063, 1068), Field("Breakdown Volt", 1069, 1070)}}}});
  // Two rows have captions filled through controls 1204 and 1206. Page 314 has the same label rows
  // and the same two fields, but without the designer groups.
  tables.push_back({317,
                    {LabelRows("Symbol Name:", "Model Name:", "Spice Value:", "Ref. Designator:"),
                     {nullptr, {CaptionField(1204, 1063, 1070), CaptionField(1206, 1069, 1072)}},
                     Designer(), DesignerMode(),
                     {"Notes", {Note("I Drain should be negative for pmos")}}}});
  tables.push_back({219,
                    {LabelRows("Symbol Name:", "Spice Type:", "Transfer Gain", "Ref. Designator:"),
                     {nullptr, {Field("Parameters:", 1063, 1068)}}}});
  tables.push_back({218,
                    {LabelRows("Symbol Name:", "Spice Type:", "Spice Value:", "Ref. Designator:"),
                     {nullptr,
                      {Field("RON:", 1063, 1068), Field("ROFF:", 1069, 1070),
                       Field("Threshold:", 1071, 1072), Field("Hysterises:", 1073, 1074)}}}});
  // The sample polynomial shows the rule of the last note: s^2 has the coefficient 0.0 and is
  // still written, since no power may be missing.
  tables.push_back(
      {252,
       {LabelRows("Symbol Name:", "Spice Name:", "Spice Value:", "Ref. Designator:"),
        {nullptr,
         {Field("Numerator:", 1063, 1068), Field("Denominator", 1069, 1070),
          Field("Gain", 1071, 1072), Field("Ref. Frequency", 1073, 1074),
          Note("Laplace syntax  MUST BE of the general form of e.g."),
          Note("3.3s^3 + 0.0s^2 + 1.1s + 1"),
          Note("D power < N pow, Highest pow first, no pow missing")}}}});
  // Frequency has the id 1170, outside the run of its neighbours, while its check 1072 stays
  // inside it. Page 217 starts with the same four rows.
  tables.push_back({302,
                    {LabelRows("Symbol Name:", "Model Name:", "Spice Value", "Ref. Designator:"),
                     {nullptr,
                      {Field("Z0", 1063, 1068), Field("Delay:", 1069, 1070),
                       Field("Frequency", 1170, 1072), Field("Length", 1073, 1074)}}}});
  // Adds three values per metre to the rows of page 302. Capacitance takes 1171 because 1077 to
  // 1079 are used up by the inductance and the two checks.
  tables.push_back(
      {217,
       {LabelRows("Symbol Name:", "Model Name:", "Spice Value", "Ref. Designator:"),
        {nullptr,
         {Field("Z0", 1063, 1068), Field("Delay:", 1069, 1070), Field("Frequency", 1170, 1072),
          Field("Length", 1073, 1074), Field("Resistance/M", 1075, 1076),
          Field("Inductance/M", 1077, 1078), Field("Capacitance/M", 1171, 1079)}}}});
  // Parameters uses 1076 with check 1078, since the 1077 between them is the drain current field
  // of Designer. 1068 is a value field here, not the check of 1063 as on page 215. The doubled
  // ampersand in a caption shows as a single one, where one alone would mark the access key.
  tables.push_back({138,
                    {LabelRows("Symbol Name:", "Model Name:", "Spice Value:", "Ref. Designator:"),
                     {nullptr,
                      {CaptionField(1204, 1063, 1070), CaptionField(1205, 1068, 1071),
                       CaptionField(1206, 1069, 1072), Check("Enable AD", 1073),
                       Check("Enable AS", 1074), Check("Default L && W", 1075),
                       Field("Parameters:", 1076, 1078)}},
                     Designer(), DesignerMode()}});
  tables.push_back({314,
                    {LabelRows("Symbol Name:", "Model Name:", "Spice Value:", "Ref. Designator:"),
                     {nullptr, {CaptionField(1204, 1063, 1070), CaptionField(1206, 1069, 1072)}}}});
  // ---- pins and models
  tables.push_back({139,
                    {{"Names",
                      {Field("Pin ID=0:", 1063, 1075), Field("Pin ID=1:", 1072, 1076),
                       Field("Pin ID=2:", 1073, 1078), Field("Pin ID=3:", 1074, 1077)}},
                     {"Numbers",
                      {Field("Pin ID=0:", 1095, 1099), Field("Pin ID=1:", 1096, 1100),
                       Field("Pin ID=2:", 1097, 1102), Field("Pin ID=3:", 1098, 1101)}}}});
  // Insert and delete have the same ids as on page 203, and the model rows the same as on page
  // 196, where 1161 is the Spice text.
  tables.push_back({140,
                    {{nullptr,
                      {{K::kList, nullptr, 1103}, Field("Parameter:", 1104), Field("Value:", 1105),
                       Button("&Insert", 1191), Button("&Delete", 1192),
                       ReadOnly("Model Name:", 1159), Button("Select Model", 1158),
                       ReadOnly("Model File Name:", 1160), ReadOnly("Model File Path:", 1162)}}}});
  // Differs from page 315 only in the template id and in having no check beside the parameters.
  tables.push_back({216,
                    {LabelRows("Symbol Name:", "Model Name:", "Spice Value", "Ref. Designator:"),
                     {nullptr, {Field("Parameters:", 1063)}}}});
  tables.push_back({315,
                    {LabelRows("Symbol Name:", "Model Name:", "Spice Value", "Ref. Designator:"),
                     {nullptr, {Field("Parameters:", 1063, 1068)}}}});
  // The name has the higher id, 1085, and the number 1084, against the order of the rows.
  tables.push_back({199,
                    {{"Component Pin Labels", {{K::kList, nullptr, 1092}}},
                     {"Pin Data",
                      {ReadOnly("ID:", 1093), Field("Name:", 1085, 1068),
                       Field("Number:", 1084, 1069)}}}});
  tables.push_back({196,
                    {{"Spice Data", {{K::kText, nullptr, 1161}}},
                     {nullptr,
                      {ReadOnly("Model Name:", 1159), ReadOnly("Model File Name:", 1160),
                       ReadOnly("Model File Path:", 1162), Button("Select Model", 1158)}}}});
  // ---- the waveform setup pages
  tables.push_back(
      {237,
       {{"Waveform Plot Type",
         {Radio("DC", 1299), Radio("AC", 1300), Radio("Noise", 1301), Radio("Transient", 1303),
          Radio("Fourier (To Do)", 1304), Radio("2rd/F1-F2 Dist.", 1307), Radio("3nd/F1+F2. Dist.", 1308),
          Radio("2F1+F2. Distortion", 1330), Radio("Sensitivity*", 1306), Radio("Pole-Zero*", 1305),
          Radio("Tran to Freq FFT", 1332), Radio("AC To Time IFFT", 1333), Radio("Calculator ->", 1331)}},
        {"X - Axis Type", {Radio("Linear", 1295), Radio("Decades", 1296)}},
        {"Magnitude Axis Type", {Radio("Linear", 1297), Radio("Decades", 1298)}},
        {"Phase/Imag. Axis Type", {Radio("Linear", 1319), Radio("Decades", 1320)}},
        {"X Scale", {Radio("X Auto scale", 1309), Radio("X Manual Scale", 1310), Field("X Max", 1312),
                     Field("X Min", 1311), Field("Div.", 1321)}},
        {"Magnitude Scale", {Radio("Mag. Auto scale", 1313), Radio("Mag. Manual Scale", 1314), Field("Y Max", 1316),
                             Field("Y Min", 1315), Field("Div.", 1324)}},
        {"Phase Scale", {Radio("Phase Auto scale", 1325), Radio("Phase Manual Scale", 1326), Field("Y Max", 1328),
                         Field("Y Min", 1327), Field("Div.", 1329)}},
        {"Background", {{K::kColourList, nullptr, 1317}}},
        {"Grid", {{K::kColourList, nullptr, 1318}}},
        {nullptr, {Check("Multiple Magnitudes.", 1322), Check("Multiple Phase.", 1323),
                   Check("Intelligent default", 1342)}}}});
  // Many ids of page 237 return with another role: 1315 is the run combo here but the lower
  // magnitude limit there. The signal combo is the only row that lists all eight values, because
  // it sets the last one to true.
  tables.push_back(
      {236,
       {{"Runs Select", {{K::kCombo, nullptr, 1315}, Check("Display this run", 1327), Button("Select &All", 1335),
                         Button("Clear &All", 1336)}},
        {"Signal select", {{K::kCombo, nullptr, 1314, 0, 0, nullptr, 0, true}}},
        {"Magnitude", {Check("Magnitude/Real", 1319), Check("Mag./Real in DB", 1320), Field("Y gain", 1295),
                       Field("Y offset", 1292), {K::kColourList, nullptr, 1312}}},
        {"Phase", {Check("Phase Deg/Imag.", 1317), Check("Phase Rad.", 1318), Field("Y gain", 1298),
                   Field("Y offset", 1293), {K::kColourList, nullptr, 1313}}},
        {"X - Axis", {Field("X gain", 1296), Field("X offset", 1294), Radio("Mag/Real", 1330),
                      Radio("Phase/Img.", 1331), Check("Use as X - Axis", 1323)}},
        {"Form", {Radio("Mag/Phase", 1328), Radio("Real/Imag", 1329)}},
        {nullptr, {Button("&Clear All", 1337)}}}});
  {
    // Built step by step because its first four groups differ only in their ids.
    PageFormTable calculator{246, {}};
    // Columns are function, signal A, operator, signal B, magnitude and phase. From row to row the
    // ids rise by 4, except signal A and magnitude, which rise by 2: in the last row the function
    // is 1317 + 3 * 4 = 1329 and signal A is 1359 + 3 * 2 = 1365.
    const int rowIds[4][6] = {{1317, 1359, 1316, 1315, 1360, 1318},
                              {1321, 1361, 1320, 1319, 1362, 1322},
                              {1325, 1363, 1324, 1323, 1364, 1326},
                              {1329, 1365, 1328, 1327, 1366, 1330}};
    for (const auto& ids : rowIds) {
      calculator.groups.push_back(
          {nullptr,
           {Note("Function"), {K::kCombo, nullptr, ids[0]}, Note("Signal A"), {K::kCombo, nullptr, ids[1]},
            Note("Operator"), {K::kCombo, nullptr, ids[2]}, Note("Signal B"), {K::kCombo, nullptr, ids[3]},
            Check("Magnitude", ids[4]), Check("Phase Degs", ids[5])}});
    }
    calculator.groups.push_back(
        {nullptr, {Radio("Use the Signals page setup", 1368), Radio("Use this Calculator page setup", 1369)}});
    // Repeats ten of the thirteen plot types of page 237 with the same ids but for one: "2F1+F2.
    // Distortion" is 1331 instead of 1330, which is the phase check of the fourth row here.
    calculator.groups.push_back(
        {"Select Waveform Type",
         {Radio("DC", 1299), Radio("AC", 1300), Radio("Noise", 1301), Radio("Transient", 1303),
          Radio("Fourier*", 1304), Radio("2rd/F1-F2 Dist.", 1307), Radio("3nd/F1+F2. Dist.", 1308),
          Radio("2F1+F2. Distortion", 1331), Radio("Sensitivity*", 1306), Radio("Pole-Zero*", 1305)}});
    tables.push_back(std::move(calculator));
  }
  // The major tick ids rise from 1337 to 1339 in the order X, magnitude, phase, while the minor
  // ones fall from 1342 to 1340 in that same order.
  tables.push_back(
      {231,
       {{nullptr, {Field("Number of digits displayed", 1331), Field("Probe to waveform snap-to distance", 1332)}},
        {"Signal selection", {Radio("Manual selection (shift-lbclick)", 1334),
                              Radio("Auto selection using mouse pointer", 1335)}},
        {nullptr, {Check("Enable axis scale quantisation", 1542)}},
        {"Axis ticks", {Field("Number X - Major Axis Ticks", 1337), Field("Number YMag - Major Axis Ticks", 1338),
                        Field("Number YPhase - Major Axis Ticks", 1339), Field("Number X - Minor Axis Ticks", 1342),
                        Field("Number YMag - Minor Axis Ticks", 1341),
                        Field("Number YPhase - Minor Axis Ticks", 1340)}}}});
  // ---- the signal analysis pages
  tables.push_back(
      {259,
       {{"Signals", {Note("Signal:"), {K::kList, nullptr, 1033}, Note("Ref. Signal::"), {K::kList, nullptr, 1034},
                     Note("Run select:"), {K::kList, nullptr, 1035}}},
        {"Levels", {Field("Max level:", 1521, 0, 0, "v/a"), Field("Mid level:", 1527, 0, 0, "v/a"),
                    Field("Min level:", 1528, 0, 0, "v/a"), Field("Pulse Pos. Count", 1529),
                    Field("Pulse Ref. Pos. Count", 1530)}},
        {"Pulse Polarity", {Radio("Neg.", 1518), Radio("Pos.", 1520)}},
        {nullptr, {Check("Display data in output window on run", 1131)}},
        {"Results",
         {ReadOnly("Rise Time:", 1177), ReadOnly("S at", 1522), ReadOnly("Fall Time:", 1176), ReadOnly("S at", 1523),
          ReadOnly("Pulse Width:", 1519), ReadOnly("S at", 1524), ReadOnly("Period:", 1175), ReadOnly("S at", 1525),
          ReadOnly("Delay:", 1172), ReadOnly("S at", 1526), Button("Calculate", 1516)}}}});
  // The run list is 1034 here and on page 310, but 1035 on page 259, which has a second signal
  // list before it. An end time of 0 stands for the end of the data.
  tables.push_back(
      {260,
       {{nullptr, {Note("Component:"), {K::kList, nullptr, 1033}, Note("Run select:"), {K::kList, nullptr, 1034}}},
        {nullptr, {Note("Start and End time is the integration time range"), Note("0 end time is max data time"),
                   Field("Start time", 1545, 0, 0, "s"), Field("End time", 1546, 0, 0, "s"),
                   ReadOnly("Power:", 1547), ReadOnly("Data start time", 1548), ReadOnly("Data stop time", 1549),
                   Check("Enable mouse probing of power", 1550), Button("Calculate", 1516)}}}});
  // Shares the time fields and the button with page 260, but 1550 is a read-only result here and a
  // check box there.
  tables.push_back(
      {310,
       {{nullptr, {Note("Signal"), {K::kList, nullptr, 1033}, Note("Run select:"), {K::kList, nullptr, 1034}}},
        {nullptr, {Note("Start and End time is the integration time range"), Note("0 end time is max data time"),
                   Field("Start time", 1545, 0, 0, "s"), Field("End time", 1546, 0, 0, "s"), ReadOnly("RMS:", 1547),
                   ReadOnly("Pk-Pk:", 1550), ReadOnly("Average:", 1551), ReadOnly("RMS Ripple:", 1553),
                   ReadOnly("Data start time", 1548), ReadOnly("Data stop time", 1549),
                   Check("Enable results display in output window", 1552), Button("Calculate", 1516)}}}});
  // ---- the result list dialogs: runs on the left, values on the right
  tables.push_back({263, {{"Run", {{K::kList, nullptr, 1464}}}, {"Pole-Zero Data", {{K::kList, nullptr, 1465}}}}});
  // The list ids are those of page 263, 1464 for the runs and 1465 for the values. The note above
  // the second list serves as its column heading.
  tables.push_back({276, {{"Run", {{K::kList, nullptr, 1464}}},
                          {"Sensitivity Data", {Note("Variable          Sensitivity"), {K::kList, nullptr, 1465}}}}});
  // "XSpice Progress Reporting", a dialog of one page.
  tables.push_back({307,
                    {{"XSpice progress update rates",
                      {Field("DC sweep:", 1541), Field("AC sweep:", 1542), Field("Transient:", 1543),
                       Field("Wait time:", 1544, 0, 0, "ms"), Note("Increase the counts for faster updating of"),
                       Note("the current simulation point.")}}}});
  return tables;
}

}  // namespace

// The list is built on the first call, and the returned reference stays valid until static objects
// are destroyed at exit. The entries are not sorted by template id, so look one up by its id and
// not by its position.
const std::vector<PageFormTable>& ComponentPageFormTables() {
  static const std::vector<PageFormTable> tables = MakeTables();
  return tables;
}

}  // namespace vel
