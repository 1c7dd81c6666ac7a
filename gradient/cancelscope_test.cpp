#include "gradient/cancelscope.h"

#include <gtest/gtest.h>

// Work run inside a scope of its own (a job inside a job) stops when any enclosing owner cancels
// it, and a scope that ends takes only its own flag with it.
TEST(CancelScope, AnyEnclosingFlagCancels) {
  std::atomic<bool> outer = false, inner = false;
  EXPECT_NO_THROW(CheckCancelled()) << "no scope: nothing to cancel";
  const TCancelScope outerScope(outer);
  {
    const TCancelScope innerScope(inner);
    EXPECT_NO_THROW(CheckCancelled());
    outer = true;
    EXPECT_THROW(CheckCancelled(), EWorkCancelled) << "the outer flag, seen from inside";
    outer = false;
    inner = true;
    EXPECT_THROW(CheckCancelled(), EWorkCancelled);
  }
  EXPECT_NO_THROW(CheckCancelled()) << "the inner flag went with its scope";
  outer = true;
  EXPECT_THROW(CheckCancelled(), EWorkCancelled);
}
