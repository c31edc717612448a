/*
 * Asks for a generator type and hands the choice back only when the dialog ends with OK. The OK
 * button stays disabled until a valid choice exists or a type button is pressed, and OnKillActive
 * tests the choice again.
 */
#include "dialogs/sheets/select_generator.h"

namespace vel {

TCSelectGenerator::TCSelectGenerator() : TCPropertyPage(kTemplateId, "Select Generator Type") {}

void TCSelectGenerator::DoDataExchange(DataExchange& dx) {
  DDX_Radio(dx, {1353, 1354, 1355, 1356, 1357, 1358, 1359, 1360, 1361, 1362, 1363, 1364},
            m_choice);
}

bool TCSelectGenerator::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  Controls()->SetEnabled(kIdOk, m_choice >= 0 && m_choice < kChoices);
  return true;
}

void TCSelectGenerator::OnCommand(int id) {
  if (id >= kFirstButton && id < kFirstButton + kChoices) Controls()->SetEnabled(kIdOk, true);
}

bool TCSelectGenerator::OnKillActive() {
  if (!UpdateData(true)) return false;
  // A symbol turned into no kind of source would become a ground.
  return m_choice >= 0 && m_choice < kChoices;
}

int32_t GeneratorChoiceForEntry(int entry) {
  // Entry 23 is the first generator and gives 0; entry 22 gives -1.
  const int choice = entry - 23;
  return choice >= 0 && choice < TCSelectGenerator::kChoices ? choice : -1;
}

int RunSelectGenerator(int32_t& choice) {
  TCSelectGenerator page;
  page.m_choice = choice;
  TCPropertySheet dialog("Select Generator Type");
  dialog.AddPage(page);
  // On any other ending the caller's choice is left untouched.
  if (dialog.DoModal() != kIdOk) return kIdCancel;
  choice = page.m_choice;
  return kIdOk;
}

}  // namespace vel
