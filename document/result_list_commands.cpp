/*
 * Resolves a document to its root, asks the root whether the first run holds a command's results,
 * and opens the matching list there.
 */
#include "document/result_list_commands.h"

#include "document/velmoranth_doc.h"

namespace vel {
namespace {

namespace cmd = result_list_command;

constexpr int kSensitivityPlot = 8;
constexpr int kPoleZeroPlot = 9;

// The runs live with the root of the hierarchy.
TCVelmoranthDoc* ResultsDocument(TCVelmoranthDoc* doc) {
  // Only a null document gives null: one whose root is null stands in as its own root.
  if (doc == nullptr) return nullptr;
  TCVelmoranthDoc* root = doc->GetRootDocument();
  return root != nullptr ? root : doc;
}

}  // namespace

bool IsResultListCommand(int32_t id) { return id == cmd::kSelectSensitivity || id == cmd::kSelectPoleZero; }

bool CanShowResultList(TCVelmoranthDoc* doc, int32_t id) {
  TCVelmoranthDoc* results = ResultsDocument(doc);
  if (results == nullptr || !IsResultListCommand(id)) return false;
  // The id is one of the two commands by now, so not sensitivity means pole-zero.
  return results->HasFirstRunRecord(id == cmd::kSelectSensitivity ? kSensitivityPlot : kPoleZeroPlot);
}

void ShowResultList(TCVelmoranthDoc* doc, int32_t id) {
  TCVelmoranthDoc* results = ResultsDocument(doc);
  if (results == nullptr) return;
  if (id == cmd::kSelectSensitivity) results->ShowSensitivityResults(nullptr);
  if (id == cmd::kSelectPoleZero) results->ShowPoleZeroResults(nullptr);
}

}  // namespace vel
