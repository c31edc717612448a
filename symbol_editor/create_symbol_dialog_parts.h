#pragma once
// What the two create-symbol dialogs share: their control ids, the help
// topic, the symbol file chosen through the symbol library sheet, and the
// registration that lets the library object and the schematic document
// run them.

#include <cstdint>
#include <string>

#include "platform/property_sheet.h"

class TCCreateSymbolFromSchematicData;

namespace vel {

namespace create_symbol_dialog {
inline constexpr int kSymbolName = 1229;
inline constexpr int kSymbolFile = 1230;
inline constexpr int kAllPinNames = 1231;
inline constexpr int kTopPinNames = 1232;
inline constexpr int kBottomPinNames = 1233;
inline constexpr int kLeftPinNames = 1234;
inline constexpr int kRightPinNames = 1235;
inline constexpr int kModelAllPinNames = 1236;
inline constexpr int kModelName = 1237;
inline constexpr int kSelectModel = 1158;
inline constexpr int kBrowse = 1477;
inline constexpr int kHelp = 1478;
// Both dialogs open the same topic.
inline constexpr int kHelpTopic = 0x20112;
inline constexpr const char* kOkCaption = "Create Symbol";
inline constexpr const char* kPinNote =
    "Copy and paste pin names from \"all pin names' to top, bottom, left and right pin names.";
}  // namespace create_symbol_dialog

// The texts both dialogs show: the symbol's name and file, every pin name
// in one line, and the four sides the user fills. Each dialog adds its own.
class TCCreateSymbolPageBase : public TCPropertyPage {
 public:
  TCCreateSymbolPageBase(int templateId, const char* caption, TCCreateSymbolFromSchematicData& record,
                         int allPinNamesId)
      : TCPropertyPage(templateId, caption), record_(record), allPinNamesId_(allPinNamesId) {}

  void DoDataExchange(DataExchange& dx) override;

  std::string m_symbolName;
  std::string m_symbolFile;
  std::string m_allPinNames;
  std::string m_topPinNames;
  std::string m_bottomPinNames;
  std::string m_leftPinNames;
  std::string m_rightPinNames;

 protected:
  // The record's shared texts into the members.
  void TakeRecordTexts();
  // The controls into the members, then the symbol file and the four sides
  // into the record, the sides parsed again.
  void GiveSidesAndFile();

  TCCreateSymbolFromSchematicData& record_;

 private:
  int allPinNamesId_;
};

// The symbol library sheet run on the record's symbol file and name; on
// OK the record's symbol file is the file chosen there. False (the record
// untouched) on Cancel or without a sheet.
bool ChooseSymbolFile(TCCreateSymbolFromSchematicData& record);

// Registers "Create Symbol From Schematic" and "Create Symbol For Models
// and Subckts" with the library's link (start-up calls it; so do tests).
void InstallCreateSymbolDialogs();

}  // namespace vel
