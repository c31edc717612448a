#pragma once
// The pattern every "Labels" page follows: labels 0 to 3 (symbol name,
// model name, value, reference designator) with their visibility, loaded
// when the page is first shown, the value and model name re-read on every
// activation (the model and symbol pages may have changed them), written
// back when the page is left. A page adds its own fields through the
// hooks. A text that cannot be read keeps the user on the page.

#include <cstdint>
#include <string>

#include "dialogs/sheets/component_page.h"

namespace vel {

// Control ids of labels 0 to 3: text box and "Visible" check.
struct LabelPageIds {
  int symbol = 1059, symbolVisible = 1064;
  int model = 1060, modelVisible = 1065;
  int value = 1061, valueVisible = 1067;
  int designator = 1062, designatorVisible = 1066;
};

class TCLabelsPage : public TCComponentPage {
 public:
  using LabelIds = LabelPageIds;
  explicit TCLabelsPage(int templateId, LabelIds ids = LabelIds());

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  std::string m_symbolName, m_modelName, m_value, m_designator;
  int32_t m_symbolVisible = 0, m_modelVisible = 0, m_valueVisible = 0, m_designatorVisible = 0;

  // Refuses, while saving, a text of box `id` that is no engineering value
  // (IsEngineeringValueText): a message names the field and the exchange
  // fails there, so the page stays open. An empty text passes when
  // `emptyAllowed` (an item the part leaves out).
  static void CheckValueText(DataExchange& dx, int id, const std::string& text,
                             const std::string& field, bool emptyAllowed);

 protected:
  // The page's own fields: exchanged after labels 0 to 3.
  virtual void ExchangeOwn(DataExchange& /*dx*/) {}
  virtual void LoadOwn() {}
  // Captions computed from the component kind, once the controls exist.
  virtual void SetCaptions() {}
  // After the framework's loading: read-only flags, enabled controls.
  virtual void AfterInit();
  // On every activation, after labels 1 and 2 were re-read.
  virtual void ReloadOwn() {}
  virtual void StoreOwn() {}
  // Whether leaving rebuilds the label list.
  virtual bool RebuildsLabels() const { return true; }
  // The caption of the value box, named when its text is refused.
  virtual std::string ValueFieldName() const { return "Spice Value"; }

  // Value and visibility of a label's value text (parameter labels).
  static void LoadLabelValue(const TCGraphicObjectData& label, std::string& value, int32_t& visible);
  static void StoreLabelValue(TCGraphicObjectData& label, const std::string& value, int32_t visible);

  // Labels 0 to 3 from the members.
  void StoreNameLabels();
  // The model name typed in its box goes into the record, and the value
  // box shows the value the model gives.
  void ApplyTypedModelName();
  // Labels 1 and 2 as the model gives them, into members and boxes.
  void ReloadModelLabels();

  LabelIds ids_;
};

}  // namespace vel
