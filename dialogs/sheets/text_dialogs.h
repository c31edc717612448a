#pragma once
// The dialogs that edit one text: a component's label (symbol name, SPICE
// name, value, designator, any other label), a pin label, a wire's label
// and a free text. Each is a sheet of one page; the caller sets the text
// (and the read-only flag or the index/mode the dialog tells by), runs it
// and reads the text back only after OK.

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/sheets/component_page.h"

namespace vel {

// How a one-text dialog treats the read-only flag its caller passes.
enum class ReadOnlyRule { kByFlag, kNeverReadOnly, kAlwaysReadOnly };

// The form of one one-text dialog: its template, caption, the prompt's
// static and text, the edit box and its read-only rule.
struct OneTextForm {
  int templateId;
  const char* caption;
  int promptId;
  const char* prompt;
  int editId;
  ReadOnlyRule rule;
  // F1 on a control opens that control's own help.
  bool controlHelp = false;
};

class TCOneTextPage : public TCPropertyPage {
 public:
  explicit TCOneTextPage(const OneTextForm& form);
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  // A control's own context help, on the forms that have it: the
  // control's id is its context.
  void OnHelpInfo(int id) override;

  const OneTextForm& Form() const { return form_; }
  std::string m_text;
  uint8_t m_readOnly = 0;
  // The prompt shown at every exchange; the form's unless a dialog names
  // what is edited.
  std::string m_prompt;
  // Values the part's SPICE text writes as numbers are refused unless
  // they read as one; the message names `m_valueField`.
  bool m_mustBeNumber = false;
  std::string m_valueField;

 protected:
  // Whether the edit box is read-only when the dialog is shown.
  virtual bool EditIsReadOnly() const;

 private:
  OneTextForm form_;
};

// A one-text dialog: the page of its form run as a sheet.
class TCOneTextDialog : public TCPropertySheet {
 public:
  explicit TCOneTextDialog(const OneTextForm& form)
      : TCOneTextDialog(std::make_unique<TCOneTextPage>(form)) {}
  void SetText(std::string text) { page_->m_text = std::move(text); }
  const std::string& GetText() const { return page_->m_text; }
  void SetReadOnly(uint8_t flag) { page_->m_readOnly = flag; }
  TCOneTextPage& Page() { return *page_; }

 protected:
  explicit TCOneTextDialog(std::unique_ptr<TCOneTextPage> page);
  std::unique_ptr<TCOneTextPage> page_;
};

// "Label": any label's text, read-only by the flag.
class TCComponentText : public TCOneTextDialog {
 public:
  static constexpr OneTextForm kForm{165, "Label", 1030, "Enter text:", 1031, ReadOnlyRule::kByFlag};
  TCComponentText() : TCOneTextDialog(kForm) {}
};

// "Component Value": label 2, read-only by the flag. A value the part's
// SPICE text writes as a number must read as one to be taken.
class TCComponentValue : public TCOneTextDialog {
 public:
  static constexpr OneTextForm kForm{164, "Component Value", 1029, "Enter component value:", 1028,
                                     ReadOnlyRule::kByFlag};
  TCComponentValue() : TCOneTextDialog(kForm) {}
  // Refuse what is no engineering value, naming `field` in the message.
  void RequireNumber(std::string field) {
    page_->m_mustBeNumber = true;
    page_->m_valueField = std::move(field);
  }
};

// "Component Spice Name": label 1, editable whatever the flag says.
class TCComponentSpiceName : public TCOneTextDialog {
 public:
  static constexpr OneTextForm kForm{182, "Component Spice Name", 1029,
                                     "Enter component spice name:", 1060,
                                     ReadOnlyRule::kNeverReadOnly};
  TCComponentSpiceName() : TCOneTextDialog(kForm) {}
};

// "Component Symbol Name": label 0, which this dialog never lets change.
class TCComponentTypeName : public TCOneTextDialog {
 public:
  static constexpr OneTextForm kForm{183, "Component Symbol Name", 1029,
                                     "Enter component symbol name:", 1088,
                                     ReadOnlyRule::kAlwaysReadOnly};
  TCComponentTypeName() : TCOneTextDialog(kForm) {}
};

// "Add Text": a free text, and the text the "Place Text" command places.
class TCAddText1 : public TCOneTextDialog {
 public:
  static constexpr OneTextForm kForm{175, "Add Text", 0, "Enter text:", 1046,
                                     ReadOnlyRule::kNeverReadOnly};
  TCAddText1() : TCOneTextDialog(kForm) {}
};

// "Referance Designator": label 3.
class TCReferanceDesignator : public TCOneTextDialog {
 public:
  static constexpr OneTextForm kForm{180, "Referance Designator", 0,
                                     "Enter component designator:", 1083,
                                     ReadOnlyRule::kNeverReadOnly, true};
  TCReferanceDesignator() : TCOneTextDialog(kForm) {}
};

// The page of a dialog whose prompt names what it edits, read-only for
// some of those (a pin label's voltage and current, a wire's voltage).
class TCIndexedTextPage : public TCOneTextPage {
 public:
  using TCOneTextPage::TCOneTextPage;
  void DoDataExchange(DataExchange& dx) override;
  int m_index = 0;

 protected:
  bool EditIsReadOnly() const override;
  virtual std::string PromptFor(int index) const = 0;
  virtual bool ReadOnlyFor(int index) const = 0;
};

class TCSinglePinLablePage final : public TCIndexedTextPage {
 public:
  static constexpr OneTextForm kForm{184, "Pin Label", 1089, "Label", 1088,
                                     ReadOnlyRule::kNeverReadOnly, true};
  TCSinglePinLablePage() : TCIndexedTextPage(kForm) {}
  // "Pin Name" ... "Pin Net Name" for pin labels 0 to 4, else "Label".
  static std::string NameOfPinLabel(int index);

 private:
  std::string PromptFor(int index) const override { return NameOfPinLabel(index); }
  bool ReadOnlyFor(int index) const override { return index == 2 || index == 3; }
};

// "Pin Label": one pin label's text, read-only for the voltage and the
// current (labels 2 and 3).
class TCSinglePinLable : public TCOneTextDialog {
 public:
  TCSinglePinLable() : TCOneTextDialog(std::make_unique<TCSinglePinLablePage>()) {}
  void SetLabelIndex(int index) { static_cast<TCIndexedTextPage&>(*page_).m_index = index; }
};

class TCWireLablePage final : public TCIndexedTextPage {
 public:
  static constexpr int kNodeVoltageMode = 2;
  static constexpr int kNodeNameMode = 3;
  static constexpr OneTextForm kForm{185, "Wire Label", 1090, "", 1091,
                                     ReadOnlyRule::kNeverReadOnly, true};
  TCWireLablePage() : TCIndexedTextPage(kForm) {}

 private:
  // "Node Voltage:" in mode 2, "Node Name:" in mode 3, else kept.
  std::string PromptFor(int mode) const override;
  bool ReadOnlyFor(int mode) const override { return mode == kNodeVoltageMode; }
};

// "Wire Label": a wire's node voltage (mode 2, read-only) or net name
// (mode 3).
class TCWireLableDlg : public TCOneTextDialog {
 public:
  TCWireLableDlg() : TCOneTextDialog(std::make_unique<TCWireLablePage>()) {}
  void SetMode(int mode) { static_cast<TCIndexedTextPage&>(*page_).m_index = mode; }
};

}  // namespace vel
