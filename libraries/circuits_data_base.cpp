/*
 * Stores and loads the circuit database as nested records: the database writes its spare texts and
 * then its folders, and each folder its circuit names and its own texts. A list goes out as a
 * count followed by its elements, and loading sizes the list from that count before reading them.
 * Both directions must keep the same field order. Circuit rows are not part of a folder's record,
 * so loaded circuits hold their initial rows until a scan.
 */
#include "libraries/circuits_data_base.h"

VEL_IMPLEMENT_SERIAL(TCCircuitsNameData, 100)
VEL_IMPLEMENT_SERIAL(TCCircuitsDataBaseData, 100)
VEL_IMPLEMENT_SERIAL(TCCircuitsDataBase, 100)

namespace {

// A row: its number and an empty name.
constexpr size_t kSmallestStoredRow = 8 + 1;
// A circuit: an empty name.
constexpr size_t kSmallestStoredCircuit = 1;
// A folder: no circuits, three empty strings and the int.
constexpr size_t kSmallestStoredFolder = 4 + 3 * 1 + 4;

TCNameValueData TextRow(const char* name, const char* text) {
  TCNameValueData row(name, 0.0);
  row.textValue = text;
  row.isText = true;
  return row;
}

}  // namespace

// ---- TCCircuitsNameData --------------------------------------------------

TCCircuitsNameData::TCCircuitsNameData()
    : rows{TextRow("ID", "-1"), TextRow("Circuit Type", "(Unspecified type)"),
           TextRow("Circuit Name", "(Unspecified circuit name)"), TextRow("File Name", "(NULL)"),
           // The name is what the circuit files have always carried.
           TextRow("Discription", "(NULL)")} {}

void TCCircuitsNameData::Serialize(vel::Archive& ar) {
  ar.Transfer(name);
  if (ar.IsStoring()) {
    ar.WriteCount(rows.size());
  } else {
    // Replaces the constructor's rows, so the stored count decides how many there are; RowText and
    // SetRowText therefore check the row they are given.
    rows.assign(ar.ReadCount(kSmallestStoredRow), TCNameValueData());
  }
  for (TCNameValueData& row : rows) row.Serialize(ar);
}

std::string TCCircuitsNameData::RowText(int row) const {
  const TCNameValueData* item = ElementAt(rows, row);
  return item != nullptr ? item->textValue : std::string();
}

bool TCCircuitsNameData::SetRowText(int row, const std::string& text) {
  TCNameValueData* item = ElementAt(rows, row);
  if (item == nullptr) return false;
  item->textValue = text;
  // Marks the row as text even if it was loaded as a number, since loading starts from default
  // rows.
  item->isText = true;
  return true;
}

// ---- TCCircuitsDataBaseData ----------------------------------------------

void TCCircuitsDataBaseData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(circuits.size());
    // Writes the bare name instead of calling the circuit's Serialize, which would add the rows.
    for (const TCCircuitsNameData& circuit : circuits) ar << circuit.name;
  } else {
    // The rows are filled again when the folder is scanned.
    circuits.assign(ar.ReadCount(kSmallestStoredCircuit), TCCircuitsNameData());
    for (TCCircuitsNameData& circuit : circuits) ar >> circuit.name;
  }
  ar.Transfer(folder);
  ar.Transfer(title);
  ar.Transfer(spareText);
  // treeItem is left out, so a loaded folder starts with 0 there.
  ar.Transfer(storedInt);
}

// ---- TCCircuitsDataBase --------------------------------------------------

void TCCircuitsDataBase::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(spareStrings.size());
  } else {
    spareStrings.assign(ar.ReadCount(1), std::string());
  }
  for (std::string& text : spareStrings) ar.Transfer(text);
  // A fixed array of three, so no count is stored before it.
  for (std::string& text : spareTexts) ar.Transfer(text);
  ar.Transfer(spareInt);
  if (ar.IsStoring()) {
    ar.WriteCount(folders.size());
  } else {
    folders.assign(ar.ReadCount(kSmallestStoredFolder), TCCircuitsDataBaseData());
  }
  for (TCCircuitsDataBaseData& folderEntry : folders) folderEntry.Serialize(ar);
}
