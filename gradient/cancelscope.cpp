#include "gradient/cancelscope.h"

namespace {

thread_local const TCancelScope* gInnermost = nullptr;

}  // namespace

TCancelScope::TCancelScope(const std::atomic<bool>& flag) : FFlag(flag), FFormer(gInnermost) {
  gInnermost = this;
}

TCancelScope::~TCancelScope() { gInnermost = FFormer; }

// Work inside a scope of its own is still the work of every scope around it: any of their flags
// stops it.
void CheckCancelled() {
  for (const TCancelScope* scope = gInnermost; scope != nullptr; scope = scope->FFormer)
    if (scope->FFlag.load(std::memory_order_relaxed)) throw EWorkCancelled{};
}
