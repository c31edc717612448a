/*
 * Gives a view record its starting values and passes it through an archive.
 */
#include "document/records/velmoranth_view_data.h"

VEL_IMPLEMENT_SERIAL(TCVelmoranthViewData, 100)

void TCVelmoranthViewData::ApplyViewDefaults() {
  m_lastPoint = {0, 0};
  m_pageId = -1;
  m_pageName.clear();
  m_viewMode = 0;
  m_pManager = nullptr;
  m_totalSize = {8181, 8181};
  m_pageSize = {128, 128};
  m_lineSize = {8, 8};
  m_spareSize1 = {0, 0};
  m_spareSize2 = {0, 0};
}

void TCVelmoranthViewData::Serialize(vel::Archive& ar) {
  // Values go through without names, so this order is the file layout; moving one would misread
  // stored records.
  ar.Transfer(m_lastPoint);
  ar.Transfer(m_pageId);
  ar.Transfer(m_pageName);
  ar.Transfer(m_viewMode);
  ar.Transfer(m_totalSize);
  ar.Transfer(m_pageSize);
  ar.Transfer(m_lineSize);
  ar.Transfer(m_spareSize1);
  ar.Transfer(m_spareSize2);
}
