// The global pool keeps one thread while the limit holds and its own limit
// once released or gone; releasing twice does not undo a later change.

#include "app/ui/first_paint_thread_limit.h"

#include <gtest/gtest.h>

#include <QThreadPool>

namespace {

TEST(FirstPaintThreadLimitTest, OneThreadUntilReleasedThenThePoolsOwnLimit) {
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int own = pool.maxThreadCount();
  pool.setMaxThreadCount(own + 3);  // whatever the pool had, it gets back
  {
    FirstPaintThreadLimit limit;
    EXPECT_EQ(pool.maxThreadCount(), 1);
    limit.Release();
    EXPECT_EQ(pool.maxThreadCount(), own + 3);
    pool.setMaxThreadCount(own + 5);
    limit.Release();
    EXPECT_EQ(pool.maxThreadCount(), own + 5) << "a second release changes nothing";
  }
  EXPECT_EQ(pool.maxThreadCount(), own + 5) << "nor does the end of a released limit";
  {
    FirstPaintThreadLimit neverReleased;
    EXPECT_EQ(pool.maxThreadCount(), 1);
  }
  EXPECT_EQ(pool.maxThreadCount(), own + 5) << "the end of the limit releases it";
  pool.setMaxThreadCount(own);
}

}  // namespace
