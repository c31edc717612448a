// Log lines from a run or a plot header to the schematic that owns it.

#include <string>
#include <string_view>

#include "foundation/message_strings.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/x_array.h"

namespace {

constexpr int kWarningTitle = 40228;

std::string StatusString(int id) { return std::string(MessageString(id)); }

void Post(const TCWaveformOwnerLink& owner, int titleId, std::string_view text) {
  if (TCWaveformOwner* document = owner.Get()) document->ReportMessage(StatusString(titleId), text);
}

}  // namespace

// The value is part of the log's interface for progress lines; the
// document's message pane shows only the title and the text.
void TCOutputWaveformData::PostStatus(int titleId, const std::string& text, int /*value*/) const {
  Post(Owner, titleId, text);
}

void TCOutputWaveformData::PostStatusIds(int titleId, int bodyId, int /*value*/) const {
  Post(Owner, titleId, StatusString(bodyId));
}

void TCOutputWaveformDataHeader::PostStatus(int titleId, const std::string& text, int /*value*/) const {
  Post(Owner, titleId, text);
}

void TCOutputWaveformDataHeader::PostStatusIds(int titleId, int bodyId, int /*value*/) const {
  Post(Owner, titleId, StatusString(bodyId));
}

void TCOutputWaveformDataHeader::ReportNonFiniteOnce(const TCSignal& signal,
                                                     const TCXArray& values) const {
  const size_t count = values.CountNonFinite(0, int(values.Size()) - 1);
  if (count == 0 || !nonFiniteReported_.names.insert(signal.Name).second) return;
  PostStatus(kWarningTitle,
             "Signal " + signal.Name + ": " + TCXArray::NonFiniteCountText(count) +
                 (count == 1 ? " was" : " were") + " left out of the axis range",
             0);
}
