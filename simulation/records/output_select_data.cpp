/*
 * Stores and loads the output-selection record and the one-value statistics record, and edits the
 * first one's list of selected names. Each Serialize has separate storing and loading branches
 * that must handle the fields in the same order, or a load puts values into the wrong members.
 * Name removal and settings copying work on memory alone.
 */
#include "simulation/records/output_select_data.h"

#include "foundation/ascii_text.h"
#include "simulation/records/load_through_copy.h"

VEL_IMPLEMENT_SERIAL(TCOutputSelectData, 100)
VEL_IMPLEMENT_SERIAL(TCStatisticsSetupData, 100)

void TCOutputSelectData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    // Two switches share one word: both on gives 1 | 2 = 3. Non-zero counts as on, so a member
    // holding 5 loads back as 1.
    const int32_t flags = (OutputAllVoltages != 0 ? 1 : 0) | (AutoConverters != 0 ? 2 : 0);
    ar << OutputAllCurrents << flags << TextOutput << NodeListIndex << SelectedListIndex
       << DeviceListIndex << Text;
    ar.WriteCount(Selected.size());
    for (const std::string& name : Selected) ar << name;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCOutputSelectData& o) {
    int32_t flags = 0;
    ar >> o.OutputAllCurrents >> flags >> o.TextOutput >> o.NodeListIndex >> o.SelectedListIndex >>
        o.DeviceListIndex >> o.Text;
    o.OutputAllVoltages = (flags & 1) != 0 ? 1 : 0;
    o.AutoConverters = (flags & 2) != 0 ? 1 : 0;
    o.Selected.resize(ar.ReadCount(1));  // an empty name is its length byte alone
    for (std::string& name : o.Selected) ar >> name;
  });
}

void TCOutputSelectData::CopySettings(const TCOutputSelectData& source) {
  OutputAllCurrents = source.OutputAllCurrents;
  OutputAllVoltages = source.OutputAllVoltages;
  TextOutput = source.TextOutput;
}

bool TCOutputSelectData::RemoveSelected(std::string_view name) {
  const std::string wanted = ToUpperAscii(name);
  for (auto it = Selected.begin(); it != Selected.end(); ++it) {
    if (it->size() == wanted.size() && ToUpperAscii(*it) == wanted) {
      // Erasing invalidates the iterator, so the search ends here and a second equal name stays.
      Selected.erase(it);
      return true;
    }
  }
  return false;
}

void TCStatisticsSetupData::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    Reserved.Serialize(ar);
    ar << Value;
    return;
  }
  LoadThroughCopy(*this, [&ar](TCStatisticsSetupData& s) {
    s.Reserved.Serialize(ar);
    ar >> s.Value;
  });
}
