// The component record's file form and the fix-ups that bring records of
// older files up to what the label lists and the extension expect.

#include <algorithm>
#include <climits>

#include "dialogs/records/format_version.h"
#include "platform/ui_services.h"
#include "schematic/records/schematic_object_data.h"

namespace {

// The smallest stored forms, which bound the counts a file may claim:
// a label with empty texts and no location lists, and a pin that is such a
// label with an int32 part count.
constexpr size_t kStoredLabelSize = 2 + 2 + 1 + 1 + 1 + 8 + 8 + 1 + 1 + 2 + 2 + 1 + 1 + 1 + 1 + 1;
constexpr size_t kStoredPinSize = kStoredLabelSize + 4;

}  // namespace

void TCSchematicObjectData::Serialize(vel::Archive& ar) {
  version.Serialize(ar);
  TCGraphicObjectData::Serialize(ar);
  model.SerializeHeader(ar);
  symbol.Serialize(ar);
  componentInfo.Serialize(ar);
  extension.Serialize(ar);
  // The source records nested further on choose their number form by
  // these versions.
  if (ar.IsStoring()) {
    SetStoreFormatVersion(version.ProgramVersion);
    StoreParts(ar);
    return;
  }
  SetLoadFormatVersion(version.FileVersion);
  const bool whole = LoadParts(ar);
  HoldPinCoordinates();
  if (whole) {
    ApplyLoadFixUps();
    return;
  }
  RepairPartialLoad();
}

void TCSchematicObjectData::HoldPinCoordinates() {
  // Turning and mirroring negate pin offsets; the one int32 value without
  // a negative (0x80000000) is taken one step in, as no real symbol is
  // that large anyway.
  auto hold = [](vel::Point& p) {
    if (p.x == INT32_MIN) p.x = -INT32_MAX;
    if (p.y == INT32_MIN) p.y = -INT32_MAX;
  };
  for (TCSchematicPinData& pin : pins) {
    hold(pin.firstPoint);
    hold(pin.secondPoint);
  }
}

void TCSchematicObjectData::RepairPartialLoad() {
  // What was read cannot be trusted to be whole, but the page goes on with
  // this record: it gets the label slots and extension lists every page
  // pass counts on, so that naming and drawing never index past them.
  if (LabelCount() < kInitialLabelCount) SetLabelCount(kInitialLabelCount);
  std::vector<std::string>& texts = extension.Texts;
  if (texts.size() < kExtensionTextCount) {
    texts.resize(kExtensionTextCount);
    texts[0] = "SMD";
  }
  if (extension.Values.size() < kExtensionValueCount) {
    extension.Values.resize(kExtensionValueCount, 0.0f);
  }
  vel::Ui().AddLogLine("Invalid file",
                       "A damaged component record was loaded with default labels.");
}

void TCSchematicObjectData::StoreParts(vel::Archive& ar) {
  ar << storedFlag << componentKind << textFontChoice << modelLabelSync << modelKind
     << drawingOffset;

  ar << int32_t(waveformHeader ? 1 : 0);
  if (waveformHeader) waveformHeader->Serialize(ar);

  if (!IsIndependentSource()) sourceData.reset();
  ar << int32_t(sourceData ? 1 : 0);
  if (sourceData) sourceData->Serialize(ar);

  ar.WriteCount(pins.size());
  for (TCSchematicPinData& pin : pins) pin.Serialize(ar);
  ar.WriteCount(labels_.size());
  for (TCGraphicObjectData& label : labels_) label.Serialize(ar);
  ar << kEndMarker;
}

bool TCSchematicObjectData::LoadParts(vel::Archive& ar) {
  ar >> storedFlag >> componentKind >> textFontChoice >> modelLabelSync >> modelKind >>
      drawingOffset;

  int32_t present = 0;
  ar >> present;
  if (present != 0) {
    waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
    waveformHeader->Serialize(ar);
  }
  ar >> present;
  if (present != 0) {
    if (!sourceData) sourceData = std::make_unique<TCGeneratorData>();
    sourceData->Serialize(ar);
  }

  pins.resize(ar.ReadCount(kStoredPinSize));
  for (TCSchematicPinData& pin : pins) pin.Serialize(ar);

  const size_t labelCount = ar.ReadCount(kStoredLabelSize);
  labels_.resize(std::min(labelCount, kMaxLabels));
  for (TCGraphicObjectData& label : labels_) label.Serialize(ar);
  // Labels beyond the cap are read past so that the marker and whatever
  // follows in the file are still found.
  for (size_t i = labels_.size(); i < labelCount; ++i) {
    TCGraphicObjectData ignored;
    ignored.Serialize(ar);
  }

  int32_t marker = 0;
  ar >> marker;
  if (marker != kEndMarker) {
    vel::Ui().ShowMessage("Invalid file", vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return false;
  }
  return true;
}

void TCSchematicObjectData::ApplyLoadFixUps() {
  if ((componentKind >= 4 && componentKind <= 7) || objectKind == kTitleBlockObject) {
    model.hasValues = 0;
  }
  switch (componentKind) {
    case 4:
      SetLabelCount(11);
      break;
    case 5:
      SetLabelCount(12);
      break;
    case 0:
    case 19:
    case 20:
      SetLabelCount(5);
      break;
    default:
      break;
  }

  std::vector<std::string>& texts = extension.Texts;
  if (texts.size() < kExtensionTextCount) {
    texts.resize(kExtensionTextCount);
    texts[0] = "SMD";
    // A damaged record without label 1 gets an empty text rather than an
    // exception that would abandon the rest of its page.
    texts[1] = labels_.size() > 1 ? labels_[1].text : std::string();
  }
  if (extension.Values.size() < kExtensionValueCount) {
    extension.Values.resize(kExtensionValueCount, 0.0f);
  }

  switch (componentKind) {
    case 3:
    case 39:
    case 40:
      SetLabelCount(11);
      break;
    case 2:
      SetLabelCount(9);
      break;
    default:
      break;
  }
}
