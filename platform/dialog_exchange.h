#pragma once
// Dialog data exchange: one pass that either writes a page's members into
// its controls (loading) or reads the controls back into the members
// (saving, with validation). A saving pass stops at the first control that
// cannot be read; the page then keeps the user on that control.

#include <cstdint>
#include <initializer_list>
#include <string>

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
// A whole number in decimal, blanks around it allowed, read the same in
// every locale; anything else shows "Please enter an integer." and fails.
void DDX_Int(DataExchange& dx, int id, int32_t& value);
// The locale-free reading DDX_Int uses.
bool ParseIntegerText(std::string_view text, int32_t& value);

}  // namespace vel

namespace vel {
// After a DDX_Int of `id` that read `value`: outside [min, max] shows
// "Please enter an integer between <min> and <max>." and fails.
void DDV_MinMaxInt(DataExchange& dx, int id, int32_t value, int32_t min, int32_t max);
}  // namespace vel
