/*
 * Starts each record with its own analysis setup.
 */
#include "document/velmoranth_doc_data.h"

// Zeroed counters make the first number taken 1.
TCVelmoranthDocData::TCVelmoranthDocData()
    : m_designatorCounters(kDesignatorCounterCount, 0),
      m_pAnalysisSetup(std::make_unique<TCAnalysisSetup>()) {
  m_runs.SetRunCount(1, 8);
}
