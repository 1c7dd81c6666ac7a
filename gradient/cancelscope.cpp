#include "gradient/cancelscope.h"

namespace {

thread_local const std::atomic<bool>* gCancelFlag = nullptr;

}  // namespace

TCancelScope::TCancelScope(const std::atomic<bool>& flag) : FFormer(gCancelFlag) {
  gCancelFlag = &flag;
}

TCancelScope::~TCancelScope() { gCancelFlag = FFormer; }

void CheckCancelled() {
  if (gCancelFlag != nullptr && gCancelFlag->load(std::memory_order_relaxed))
    throw EWorkCancelled{};
}
