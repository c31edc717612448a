// The layout file: version, title, the view records and the end marker.
// A read that stops early keeps what it read and marks the document, so
// that closing it never writes the shortened layout over the file.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "document/records/velmoranth_view_data.h"
#include "document/window_placement.h"
#include "platform/archive.h"
#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "platform/ui_services.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"
#include "waveforms/document/waveform_graphics_manager.h"

namespace {

// The least a view record takes: its state record (a point, two ints, a
// string's length byte, five sizes), the plot type, the page settings'
// leading fields and object count, and the 44 placement bytes.
constexpr size_t kMinimumViewRecordBytes = 8 + 4 + 1 + 4 + 5 * 8 + 4 + 4 + 44;

void WriteWaveformPlacement(vel::Archive& ar, const vel::WindowPlacement& p) {
  ar << p.length << p.flags << p.showCommand << p.minPosition << p.maxPosition << p.normalPosition;
}

vel::WindowPlacement ReadWaveformPlacement(vel::Archive& ar) {
  vel::WindowPlacement p;
  ar >> p.length >> p.flags >> p.showCommand >> p.minPosition >> p.maxPosition >> p.normalPosition;
  return p;
}

// One view record read into `view`: its state, plot type, a new page in
// place of the old one, and the placement bytes kept.
void ReadViewRecord(vel::Archive& ar, TCOutputWaveformViewPort& view, TCWaveformDataRuns* runs) {
  view.ViewData().Serialize(ar);
  int32_t plotType = 0;
  ar >> plotType;
  view.SetPlotType(plotType);
  auto page = std::make_unique<TCWaveformGraphicsManager>();
  page->SetPageExtent(TCWaveformGraphicsManager::kPageExtent, TCWaveformGraphicsManager::kPageExtent);
  page->SetRunData(runs);
  TCWaveformGraphicsManager* read = page.get();
  view.SetPage(std::move(page));
  read->SetView(&view);
  read->Serialize(ar);
  view.SetReadPlacement(ReadWaveformPlacement(ar));
}

void WriteEmptyPage(vel::Archive& ar) {
  TCWaveformGraphicsManager empty;
  empty.Serialize(ar);
}

void WriteViewRecord(vel::Archive& ar, TCOutputWaveformViewPort& view) {
  view.ViewData().Serialize(ar);
  ar << int32_t(view.GetPlotType());
  if (TCWaveformGraphicsManager* page = view.GetPage()) {
    page->Serialize(ar);
  } else {
    // A view always has a page; one that lost it is stored as empty.
    WriteEmptyPage(ar);
  }
  WriteWaveformPlacement(ar, view.GetFramePlacement());
}

// A new view's record: plot type 0, an empty page, the default placement.
void WriteNewViewRecord(vel::Archive& ar) {
  TCVelmoranthViewData data;
  data.Serialize(ar);
  ar << int32_t(0);
  WriteEmptyPage(ar);
  WriteWaveformPlacement(ar, vel::WindowPlacement::Default());
}

// Until the first view record starts, a damaged file is damaged in its
// header.
std::string PlaceText(bool inViews, size_t index) {
  return inViews ? "view " + std::to_string(index + 1) : std::string("header");
}

}  // namespace

void TCOutputWaveformDoc::Serialize(vel::Archive& ar) {
  if (ar.IsStoring()) {
    WriteLayout(ar);
  } else {
    ReadLayout(ar);
  }
}

void TCOutputWaveformDoc::WriteLayout(vel::Archive& ar) {
  versionInfo_.Serialize(ar);
  ar << title_;
  // A layout opens with at least one view: a document without any (one
  // only written, never shown) stores a new view's record.
  ar << int32_t(std::max<size_t>(views_.size(), 1));
  for (TCOutputWaveformViewPort* view : views_) WriteViewRecord(ar, *view);
  if (views_.empty()) WriteNewViewRecord(ar);
  ar << kEndMarker;
}

bool TCOutputWaveformDoc::ReadLayout(vel::Archive& ar) {
  loadedDamaged_ = false;
  size_t index = 0;
  bool inViews = false;
  auto reportDamage = [&](const std::string& why) {
    loadedDamaged_ = true;
    vel::Ui().AddLogLine("Error", "Graph layout " + pathName_ + ", " + PlaceText(inViews, index) +
                                      ": " + why + "; the file is kept as it is");
  };
  try {
    versionInfo_.Serialize(ar);
    ar >> title_;
    const uint32_t count = ar.ReadCount(kMinimumViewRecordBytes);
    inViews = true;
    for (index = 0; index < count; ++index) {
      TCOutputWaveformViewPort* view = index == 0 ? GetFirstView() : MakeFrame();
      if (view == nullptr) {
        reportDamage("no window could be made for it");
        return false;
      }
      ReadViewRecord(ar, *view, GetRuns());
      // The first frame takes its placement too, so that a layout opened
      // on its own comes back where it was saved; the schematic's windows
      // list may place it again afterwards.
      view->SetFramePlacement(view->GetReadPlacement());
      if (index > 0) view->ScrollTo(view->GetPage()->GetScrollPosition());
    }
    uint32_t marker = 0;
    ar >> marker;
    if (marker != kEndMarker) {
      loadedDamaged_ = true;
      vel::Ui().ShowMessage(kInvalidFile, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
      return false;
    }
    return true;
  } catch (const vel::ArchiveException& fault) {
    reportDamage(fault.what());
  } catch (const std::exception& fault) {
    reportDamage(fault.what());
  }
  return false;
}

bool TCOutputWaveformDoc::OnOpenDocument(const std::string& path) {
  auto stream = vel::FileInStream::Open(path);
  if (stream == nullptr) {
    vel::Ui().AddLogLine("Error", "Cannot open graph layout " + path);
    return false;
  }
  pathName_ = path;
  firstDraw_ = true;
  vel::Archive ar(*stream, vel::Archive::Mode::Load);
  ReadLayout(ar);
  return true;
}

bool TCOutputWaveformDoc::OnSaveDocument(const std::string& path) {
  try {
    auto stream = vel::FileOutStream::Begin(path);
    if (stream == nullptr) {
      throw vel::ArchiveException(vel::ArchiveException::Kind::WriteFailed,
                                  "the folder does not take a new file");
    }
    vel::Archive ar(*stream, vel::Archive::Mode::Store);
    WriteLayout(ar);
    ar.Flush();
    stream->Commit();
    loadedDamaged_ = false;
    return true;
  } catch (const std::exception& fault) {
    vel::Ui().AddLogLine("Error", "Cannot save graph layout " + path + ": " + fault.what());
  }
  return false;
}
