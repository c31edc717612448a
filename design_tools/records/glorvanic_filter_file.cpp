// The file form of the filter record, "Velmoranth.jef": the settings, the
// two names, then the parts, poles, element table and ripple texts, each
// behind a plain int32 count. No header and no end marker.

#include "design_tools/records/glorvanic_filter.h"

VEL_IMPLEMENT_SERIAL(TCGlorvanicFilterData, 100)
VEL_IMPLEMENT_SERIAL(TCComplexPoleZero, 100)
VEL_IMPLEMENT_SERIAL(TCGlorvanicFilter, 100)

namespace {

// The fewest bytes an element can take in the file, so that a count the
// file cannot hold is refused before anything is allocated: a string is at
// least its length byte.
constexpr size_t kMinimumPartSize = 1 + sizeof(double);
constexpr size_t kMinimumPoleSize = 2 * sizeof(double) + 1;
constexpr size_t kMinimumRippleTextSize = 1;

// The count of a list; loading sizes the list to it.
template <class T>
void TransferCount(vel::Archive& ar, std::vector<T>& list, size_t minimumSize) {
  if (ar.IsStoring()) {
    ar.WriteCount(list.size());
  } else {
    list.resize(ar.ReadCount(minimumSize));
  }
}

}  // namespace

void TCGlorvanicFilterData::Serialize(vel::Archive& ar) {
  ar.Transfer(Name);
  ar.Transfer(Value);
}

void TCComplexPoleZero::Serialize(vel::Archive& ar) {
  ar.Transfer(Real);
  ar.Transfer(Imaginary);
  ar.Transfer(Name);
}

void TCGlorvanicFilter::Serialize(vel::Archive& ar) {
  ar.Transfer(Type);
  ar.Transfer(Method);
  ar.Transfer(Approximation);
  ar.Transfer(Bandwidth);
  ar.Transfer(Frequency);
  ar.Transfer(ScalingCapacitance);
  ar.Transfer(ScalingResistance);
  ar.Transfer(ActiveRipple);
  ar.Transfer(Order);
  ar.Transfer(PassiveRippleIndex);
  ar.Transfer(TemplateName);
  ar.Transfer(RippleText);
  TransferCount(ar, Parts, kMinimumPartSize);
  for (TCGlorvanicFilterData& part : Parts) part.Serialize(ar);
  TransferCount(ar, Poles, kMinimumPoleSize);
  for (TCComplexPoleZero& pole : Poles) pole.Serialize(ar);
  TransferCount(ar, ElementTable, sizeof(double));
  for (double& value : ElementTable) ar.Transfer(value);
  TransferCount(ar, RippleTexts, kMinimumRippleTextSize);
  for (std::string& text : RippleTexts) ar.Transfer(text);
}

void RegisterGlorvanicFilterClasses() {
  vel::ClassRegistry& registry = vel::ClassRegistry::Instance();
  registry.Register<TCGlorvanicFilter>();
  registry.Register<TCGlorvanicFilterData>();
  registry.Register<TCComplexPoleZero>();
}
