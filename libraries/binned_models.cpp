// Binned MOSFET models: a process library gives one model per range of
// device width and length (NCH.1, NCH.2 ...), each stating its range in
// wmin, wmax, lmin and lmax. The netlist asks for the bin that covers each
// device's size.

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/ascii_text.h"
#include "foundation/entry_names.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace {

// Limits are compared a little widened, so that a size written with fewer
// digits than the limit still lands in its bin.
constexpr double kUpperSlack = 1.00001;
constexpr double kLowerSlack = 0.99999;

bool IsMosfetType(std::string_view modelType) {
  const std::string type = ToLowerAscii(modelType);
  return type == "nmos" || type == "pmos";
}

enum class Fit { kInside, kOutside, kNoLimits };

Fit FitsSize(const TCSpiceParameters& model, double width, double length) {
  // Reading a value may settle a text item for good; the library keeps
  // its text.
  TCSpiceParameters copy = model;
  double wmax = 0, wmin = 0, lmax = 0, lmin = 0;
  if (!copy.GetValue("wmax", wmax) || !copy.GetValue("wmin", wmin) || !copy.GetValue("lmax", lmax) ||
      !copy.GetValue("lmin", lmin)) {
    return Fit::kNoLimits;
  }
  const bool inside = wmin * kLowerSlack <= width && width <= wmax * kUpperSlack &&
                      lmin * kLowerSlack <= length && length <= lmax * kUpperSlack;
  return inside ? Fit::kInside : Fit::kOutside;
}

// The bins an entry stands for are the names with a bin number whose
// stripped key (bin number gone, corner suffix kept) is the entry's: a bin
// NCH.2_XN stands beside NCH.1_XN, and the head entry NCH_XN, which has no
// bin number, owns NCH.1_XN, NCH.2_XN ... by its own name.
std::string StrippedKey(std::string_view name) {
  return name.find('.') == std::string_view::npos ? ToUpperAscii(name) : BinKey(name);
}

int NextBin(const TCSpiceParametersList& models, std::string_view key, int start) {
  const int count = static_cast<int>(models.entries.size());
  for (int i = std::max(start, 0); i < count; ++i) {
    const std::string& candidate = models.entries[static_cast<size_t>(i)].identity.name;
    if (candidate.find('.') != std::string::npos && BinKey(candidate) == key) return i;
  }
  return -1;
}

}  // namespace

std::string TCVelmoranthDataBase::SelectBinnedMosfetModel(const TCSpiceParameters& entry, double width,
                                                          double length) {
  const std::string& name = entry.identity.name;
  if (name.empty() || !IsMosfetType(entry.identity.modelType)) return name;
  const Fit own = FitsSize(entry, width, length);
  if (own != Fit::kOutside) return name;

  const TCModelDataBaseData* library =
      ModelLibrary(FindModelLibrary(std::string(TrimAscii(entry.identity.folder)) + entry.identity.fileName));
  if (library == nullptr) return name;
  const TCSpiceParametersList& models = library->models;
  const std::string key = StrippedKey(name);
  int index = NextBin(models, key, 0);
  if (index < 0) return name;
  std::string lastTried;
  while (index >= 0) {
    const TCSpiceParameters& bin = models.entries[static_cast<size_t>(index)];
    lastTried = bin.identity.name;
    const Fit fit = FitsSize(bin, width, length);
    if (fit == Fit::kNoLimits) return name;
    if (fit == Fit::kInside) return bin.identity.name;
    index = NextBin(models, key, index + 1);
  }
  vel::Ui().AddLogLine("Warning", "Unable to find matching model for " + lastTried);
  return name;
}

std::string TCSpiceParameters::SelectModelNameForSize(double width, double length) const {
  if (identity.kind != TCDataBaseIdInfo::kModel) return identity.name;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const TCSpiceParameters* found = db.FindModelParameters(*this);
  if (found == nullptr) return identity.name;
  return db.SelectBinnedMosfetModel(*found, width, length);
}
