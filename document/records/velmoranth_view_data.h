#pragma once
// The state record of a page view: last pointer position, the page it
// shows, its editing mode and its scroll geometry. The schematic view, the
// symbol editor view and the symbol preview embed it; the waveform layout
// and symbol editor files store it.

#include <cstdint>
#include <string>

#include "platform/archive.h"
#include "platform/geometry.h"
#include "platform/serializable.h"

class TCSchematicManager;

class TCVelmoranthViewData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCVelmoranthViewData)

 public:
  // The record's own zeros; a view then sets ApplyViewDefaults.
  TCVelmoranthViewData() = default;
  // The values a new view starts from: no page, idle, 8181 x 8181 total,
  // 128 x 128 page and 8 x 8 line steps.
  void ApplyViewDefaults();

  // Stores or loads the fields in order; the manager pointer and the
  // button-down point are neither stored nor changed by a load.
  void Serialize(vel::Archive& ar) override;

  vel::Point m_lastPoint;
  int32_t m_pageId = 0;
  std::string m_pageName;
  int32_t m_viewMode = 0;
  TCSchematicManager* m_pManager = nullptr;  // not owned, not stored
  vel::Size m_totalSize;
  vel::Size m_pageSize;
  vel::Size m_lineSize;
  vel::Size m_spareSize1;
  vel::Size m_spareSize2;
  vel::Point m_buttonDownPoint;  // not stored
};
