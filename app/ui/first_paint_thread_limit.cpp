/*
 * Holds the global pool at one thread from construction until Release() or destruction, whichever
 * comes first, then restores the saved limit.
 */
#include "app/ui/first_paint_thread_limit.h"

#include <QThreadPool>

FirstPaintThreadLimit::FirstPaintThreadLimit() {
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool == nullptr) return;
  ownLimit_ = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  limited_ = true;
}

void FirstPaintThreadLimit::Release() {
  if (!limited_) return;
  limited_ = false;
  if (QThreadPool* pool = QThreadPool::globalInstance()) pool->setMaxThreadCount(ownLimit_);
}
