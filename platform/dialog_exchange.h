#pragma once
// Dialog data exchange: one pass that either writes a page's members into
// its controls (loading) or reads the controls back into the members
// (saving, with validation). A saving pass stops at the first control that
// cannot be read; the page then keeps the user on that control.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/page_controls.h"

namespace vel {

class DataExchange {
 public:
  DataExchange(PageControls& controls, bool saveAndValidate)
      : controls_(controls), save_(saveAndValidate) {}

  bool IsSaving() const { return save_; }
  PageControls& Controls() { return controls_; }
  // A control could not be read: the pass fails and the focus goes there.
  void Fail(int id);
  bool Failed() const { return failed_; }
  int FailedControl() const { return failedControl_; }

 private:
  PageControls& controls_;
  bool save_;
  bool failed_ = false;
  int failedControl_ = 0;
};

void DDX_Text(DataExchange& dx, int id, std::string& value);
// A check box as 0 or 1.
void DDX_Check(DataExchange& dx, int id, int32_t& value);
// A radio group, given by its buttons in order: the index of the checked
// one, -1 when none is.
void DDX_Radio(DataExchange& dx, std::initializer_list<int> ids, int32_t& value);
// The same for a group whose stored value may name none of its buttons (a
// kind this program has no button for): none checked keeps the value.
void DDX_RadioKeep(DataExchange& dx, std::initializer_list<int> ids, int32_t& value);
// A whole number in decimal, blanks around it allowed, read the same in
// every locale; anything else shows "Please enter an integer." and fails.
void DDX_Int(DataExchange& dx, int id, int32_t& value);
// The locale-free reading DDX_Int uses.
bool ParseIntegerText(std::string_view text, int32_t& value);
// A count from 0 to 4294967295 read as DDX_Int reads; anything else shows
// "Please enter a whole number from 0 to 4294967295." and fails.
void DDX_Unsigned(DataExchange& dx, int id, uint32_t& value);
bool ParseUnsignedText(std::string_view text, uint32_t& value);
// A plain decimal number without scale letters, written and read the same
// in every locale; anything else (or an infinity) shows "Please enter a
// number." and fails.
void DDX_Number(DataExchange& dx, int id, double& value);
bool ParseNumberText(std::string_view text, double& value);
// The shortest text that reads back as `value`.
std::string FormatNumberText(double value);
// The position a list or combo shows: loading selects it (a position
// outside the list selects nothing); saving reads the selection, and none
// keeps the value (a user cannot clear a list's selection, so none means
// the stored position named no entry).
void DDX_ListIndex(DataExchange& dx, int id, int32_t& value);

}  // namespace vel

namespace vel {
// After a DDX_Int of `id` that read `value`: outside [min, max] shows
// "Please enter an integer between <min> and <max>." and fails.
void DDV_MinMaxInt(DataExchange& dx, int id, int32_t value, int32_t min, int32_t max);
}  // namespace vel
