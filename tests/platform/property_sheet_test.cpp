// The sheet framework: pages are shown and left in the order the user
// moves, a page that refuses keeps the user, OK tells every page shown,
// Cancel none, and a fault inside a page ends the sheet as Cancel.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dialog_exchange.h"
#include "platform/property_sheet.h"
#include "tests/support/scripted_ui_services.h"

namespace vel {
namespace {

// A page that writes what happens to it into a shared journal.
class JournalPage final : public TCPropertyPage {
 public:
  // The base is initialised before name_, so it reads name before the move empties it. The journal
  // is held by reference and must outlive the page.
  JournalPage(std::string name, std::vector<std::string>& journal)
      : TCPropertyPage(100, name), name_(std::move(name)), journal_(journal) {}
  // One function serves both directions: dx decides whether the fields fill controls 10 and 11 or
  // are read back from them.
  void DoDataExchange(DataExchange& dx) override {
    DDX_Text(dx, 10, text);
    DDX_Int(dx, 11, number);
  }
  bool OnInitDialog() override {
    journal_.push_back(name_ + ".init");
    return TCPropertyPage::OnInitDialog();
  }
  bool OnSetActive() override {
    journal_.push_back(name_ + ".active");
    // The journal entry is already written when this throws, so the attempt to show the page stays
    // visible.
    if (throwOnActive) throw std::runtime_error("page fault");
    return refuseActive ? false : TCPropertyPage::OnSetActive();
  }
  bool OnKillActive() override {
    journal_.push_back(name_ + ".kill");
    return TCPropertyPage::OnKillActive();
  }
  void OnOK() override { journal_.push_back(name_ + ".ok"); }

  std::string text = "start";
  int32_t number = 7;
  bool refuseActive = false;
  bool throwOnActive = false;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

// Member order matters here. The pages take a reference to journal, so it is declared before them,
// and the sheet comes last so that it is destroyed before the pages added to it.
class PropertySheetFrameworkTest : public ::testing::Test {
 protected:
  PropertySheetFrameworkTest() : sheet("Sheet") {
    sheet.AddPage(first);
    sheet.AddPage(second);
    sheet.AddPage(third);
  }
  // Nobody hands this object to the sheet, yet the tests read from it the messages, log lines and
  // modal runs that the sheet causes.
  testing::ScriptedUiServices ui;
  std::vector<std::string> journal;
  JournalPage first{"a", journal}, second{"b", journal}, third{"c", journal};
  TCPropertySheet sheet;
};

TEST_F(PropertySheetFrameworkTest, OpensOnTheStartPageOrTheFirstWhenItIsNotOne) {
  // With two pages the valid indexes are 0 and 1, so 3 and -1 both fall back to page 0.
  for (const auto& [start, expected] : std::vector<std::pair<int, size_t>>{{1, 1}, {3, 0}, {-1, 0}}) {
    TCPropertySheet one("One");
    JournalPage a("a", journal), b("b", journal);
    one.AddPage(a);
    one.AddPage(b);
    one.SetStartPage(start);
    InMemorySheetRun run(one);
    ASSERT_TRUE(run.Open());
    EXPECT_EQ(one.GetActiveIndex(), expected) << "start page " << start;
  }
}

TEST_F(PropertySheetFrameworkTest, ValuesGoToTheControlsAndBackOnLeaving) {
  InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  EXPECT_EQ(run.Controls(0).GetText(10), "start");
  EXPECT_EQ(run.Controls(0).GetText(11), "7");
  run.Controls(0).SetText(10, "typed");
  // Blanks around the number and a leading minus are accepted, so this reads as -42.
  run.Controls(0).SetText(11, " -42 ");
  // Leaving the page is what copies its controls into text and number; until then the fields keep
  // their old values.
  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(first.text, "typed");
  EXPECT_EQ(first.number, -42);
  // The old page is left before the new one is initialised, and a page gets its init when it is
  // first shown, not when the sheet opens.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.init", "a.active", "a.kill", "b.init", "b.active"}));
}

// A sheet opened again (a second DoModal) gets new controls from its new
// host: the pages bind to those, never to the first host's, which are gone.
TEST_F(PropertySheetFrameworkTest, ASheetOpenedAgainBindsItsPagesToTheNewControls) {
  {
    // The inner scope destroys the first host, and its controls with it, before the second one is
    // built.
    InMemorySheetRun firstRun(sheet);
    ASSERT_TRUE(firstRun.Open());
    firstRun.Controls(0).SetText(10, "first time");
    ASSERT_TRUE(sheet.PressOk());
  }
  EXPECT_EQ(first.text, "first time");
  InMemorySheetRun secondRun(sheet);
  ASSERT_TRUE(secondRun.Open());
  // Compares addresses, since equal contents would not show which host the page is bound to.
  EXPECT_EQ(first.Controls(), &secondRun.Controls(0));
  EXPECT_EQ(second.Controls(), nullptr) << "a page not shown yet has no controls";
  EXPECT_EQ(secondRun.Controls(0).GetText(10), "first time") << "the page loads its new controls";
  secondRun.Controls(0).SetText(10, "second time");
  ASSERT_TRUE(sheet.PressOk());
  EXPECT_EQ(first.text, "second time");
  // One init per host: the page is initialised afresh when the sheet is opened again.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.init"), 2);
}

TEST_F(PropertySheetFrameworkTest, ARefusedExchangeKeepsTheUserOnThePage) {
  InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  // Trailing letters, an empty text, a fraction and a value beyond 2147483647 are each refused.
  for (const char* bad : {"12abc", "", "1.5", "99999999999"}) {
    run.Controls(0).SetText(11, bad);
    EXPECT_FALSE(sheet.SetActivePage(2)) << bad;
    EXPECT_EQ(sheet.GetActiveIndex(), 0u);
    // OK has to leave the current page too, so the same refused text blocks it and the sheet stays
    // open.
    EXPECT_FALSE(sheet.PressOk()) << bad;
    EXPECT_FALSE(sheet.IsEnded());
    // The focus goes to the control whose text was refused.
    EXPECT_EQ(run.Controls(0).GetFocus(), 11);
  }
  EXPECT_EQ(ui.messages.back().text, "Please enter an integer.");
  EXPECT_EQ(first.number, 7) << "a refused text changes nothing";
}

TEST_F(PropertySheetFrameworkTest, OkLeavesTheCurrentPageThenTellsEveryShownPage) {
  InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  // Jumps from page 0 straight to page 2, so the middle page is never shown.
  ASSERT_TRUE(sheet.SetActivePage(2));
  // Drops the entries from opening and switching, leaving just what OK causes.
  journal.clear();
  EXPECT_TRUE(sheet.PressOk());
  EXPECT_EQ(journal, (std::vector<std::string>{"c.kill", "a.ok", "c.ok"}))
      << "the page never shown is not told";
  EXPECT_EQ(sheet.GetResult(), kIdOk);
}

TEST_F(PropertySheetFrameworkTest, CancelCallsNoPage) {
  InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  journal.clear();
  sheet.PressCancel();
  // Not even a.kill is logged: Cancel skips the leaving step that could refuse.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(sheet.GetResult(), kIdCancel);
}

TEST_F(PropertySheetFrameworkTest, APageThatWillNotShowSendsTheUserBack) {
  InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  // The refusal comes from OnSetActive, after the first page has already been left, so the sheet
  // must make index 0 active again. Unlike a thrown exception, it leaves the sheet open.
  second.refuseActive = true;
  EXPECT_FALSE(sheet.SetActivePage(1));
  EXPECT_EQ(sheet.GetActiveIndex(), 0u);
  EXPECT_FALSE(sheet.IsEnded());
}

TEST_F(PropertySheetFrameworkTest, AFaultInsideAPageIsLoggedAndEndsAsCancel) {
  InMemorySheetRun run(sheet);
  ASSERT_TRUE(run.Open());
  second.throwOnActive = true;
  // The exception does not reach the caller; it turns into a false return and an ended sheet.
  EXPECT_FALSE(sheet.SetActivePage(1));
  EXPECT_TRUE(sheet.IsEnded());
  EXPECT_EQ(sheet.GetResult(), kIdCancel);
  // Asserted, not just expected, because back() on an empty vector is undefined.
  ASSERT_FALSE(ui.logLines.empty());
  EXPECT_EQ(ui.logLines.back().title, "System error");
  EXPECT_FALSE(sheet.PressOk()) << "an ended sheet takes no OK";
}

TEST_F(PropertySheetFrameworkTest, DoModalAnswersWhatTheUiRanAndCancelWithoutAWindow) {
  EXPECT_EQ(sheet.DoModal(), kIdCancel) << "nothing queued";
  // The queued function plays the window: it drives the sheet itself, and what it returns becomes
  // the answer of DoModal.
  ui.QueueSheet([](TCPropertySheet& s) {
    InMemorySheetRun run(s);
    run.Open();
    s.PressOk();
    return s.GetResult();
  });
  EXPECT_EQ(sheet.DoModal(), kIdOk);
  // Two captions for two calls, so the first call was recorded although nothing was queued for it.
  EXPECT_EQ(ui.sheetCaptions, (std::vector<std::string>{"Sheet", "Sheet"}));
  // The return type is spelled out because a lambda that just throws would otherwise deduce void.
  ui.QueueSheet([](TCPropertySheet&) -> int { throw std::runtime_error("host fault"); });
  EXPECT_EQ(sheet.DoModal(), kIdCancel);
  EXPECT_EQ(ui.logLines.back().title, "System error");
}

TEST(DialogExchangeTest, RadioGroupsAndIntegersReadTheSameEverywhere) {
  InMemoryControls controls;
  // The value is a zero-based position in the group, so 2 means the third button, control 7.
  int32_t choice = 2;
  // False copies the value into the controls; true, used for save below, reads them back.
  DataExchange load(controls, false);
  DDX_Radio(load, {5, 6, 7}, choice);
  EXPECT_FALSE(controls.GetCheck(5));
  EXPECT_TRUE(controls.GetCheck(7));
  // Clears the one checked button, so the save finds none and yields -1 instead of keeping 2.
  controls.SetCheck(7, false);
  DataExchange save(controls, true);
  DDX_Radio(save, {5, 6, 7}, choice);
  EXPECT_EQ(choice, -1) << "no button checked";
  // 2147483647 is the largest int32_t and one more is refused, not wrapped. Digit grouping and
  // hexadecimal are refused as well.
  for (const auto& [text, ok, value] : std::vector<std::tuple<std::string, bool, int32_t>>{
           {"+12", true, 12}, {"-0", true, 0}, {"2147483647", true, 2147483647},
           {"2147483648", false, 0}, {"1,000", false, 0}, {"0x10", false, 0}}) {
    int32_t parsed = 0;
    EXPECT_EQ(ParseIntegerText(text, parsed), ok) << text;
    // The value in a refused row is filler and is not compared.
    if (ok) {
      EXPECT_EQ(parsed, value) << text;
    }
  }
}

// The forms a page uses for kinds it may not offer, counts and plain
// numbers, and list positions: a group with none checked keeps the stored
// kind; the texts read the same in every locale; a list without a
// selection keeps its stored position.
TEST(DialogExchangeTest, KeptRadiosCountsNumbersAndListPositions) {
  testing::ScriptedUiServices ui;
  InMemoryControls controls;
  int32_t kind = 4;  // a kind the group has no button for
  DataExchange load(controls, false);
  DDX_RadioKeep(load, {5, 6, 7}, kind);
  EXPECT_FALSE(controls.GetCheck(5) || controls.GetCheck(6) || controls.GetCheck(7));
  DataExchange keep(controls, true);
  DDX_RadioKeep(keep, {5, 6, 7}, kind);
  EXPECT_EQ(kind, 4) << "none checked keeps the stored kind";
  // Control 6 is the second button, so the next save stores 1 over the kept 4.
  controls.SetCheck(6, true);
  DataExchange chosen(controls, true);
  DDX_RadioKeep(chosen, {5, 6, 7}, kind);
  EXPECT_EQ(kind, 1);

  // The range ends at 4294967295. A minus sign is refused rather than wrapped round to a large
  // count.
  for (const auto& [text, ok, value] : std::vector<std::tuple<std::string, bool, uint32_t>>{
           {" +5 ", true, 5}, {"4294967295", true, 4294967295u}, {"4294967296", false, 0},
           {"-1", false, 0}, {"2.5", false, 0}, {"", false, 0}}) {
    uint32_t parsed = 0;
    EXPECT_EQ(ParseUnsignedText(text, parsed), ok) << text;
    if (ok) {
      EXPECT_EQ(parsed, value) << text;
    }
  }
  // The decimal sign is a point and exponents are allowed. The words inf and nan are refused,
  // although strtod would take them.
  for (const auto& [text, ok, value] : std::vector<std::tuple<std::string, bool, double>>{
           {"-180.5", true, -180.5}, {" +1e3", true, 1000.0}, {"1,5", false, 0.0},
           {"4k7", false, 0.0}, {"inf", false, 0.0}, {"nan", false, 0.0}}) {
    double parsed = 0.0;
    EXPECT_EQ(ParseNumberText(text, parsed), ok) << text;
    if (ok) {
      EXPECT_DOUBLE_EQ(parsed, value) << text;
    }
  }
  // 0.1 has no exact binary form, so the text must carry enough digits to restore the same bits;
  // that is why the check below uses EXPECT_EQ and not EXPECT_DOUBLE_EQ.
  double number = 0.1;
  DataExchange writeNumber(controls, false);
  DDX_Number(writeNumber, 20, number);
  double back = 0.0;
  EXPECT_TRUE(ParseNumberText(controls.GetText(20), back));
  EXPECT_EQ(back, 0.1) << "the text reads back as the same double";
  uint32_t count = 3;
  controls.SetText(21, "many");
  DataExchange badCount(controls, true);
  DDX_Unsigned(badCount, 21, count);
  // A refused text marks the exchange as failed, moves the focus to the control and leaves count
  // at 3.
  EXPECT_TRUE(badCount.Failed());
  EXPECT_EQ(controls.GetFocus(), 21);
  EXPECT_EQ(count, 3u);
  // Exactly one message: the refused texts in the tables above raised none, so the exchange
  // reports to the user and the parsers do not.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages.front().text, "Please enter a whole number from 0 to 4294967295.");

  controls.SetListRows(30, {{"a"}, {"b"}});
  int32_t position = 5;  // past the list's end
  DataExchange show(controls, false);
  DDX_ListIndex(show, 30, position);
  // Two rows allow positions 0 and 1; 5 selects nothing instead of being clamped to the last row.
  EXPECT_EQ(controls.GetListSelection(30), -1);
  DataExchange read(controls, true);
  DDX_ListIndex(read, 30, position);
  EXPECT_EQ(position, 5) << "no selection keeps the stored position";
  controls.SetListSelection(30, 1);
  DataExchange picked(controls, true);
  DDX_ListIndex(picked, 30, position);
  EXPECT_EQ(position, 1);
}

}  // namespace
}  // namespace vel
