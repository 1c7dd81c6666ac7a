// Long work run by a background job (rendering a large bar, writing its file) stops soon after
// the person cancels it: it calls CheckCancelled() between steps, and the job's scope turns a
// set flag into an exception that unwinds the work, removing what it had made on the way.
#pragma once

#include <atomic>

// The work on this thread was cancelled. Deliberately no std::exception: the handlers that turn
// a writer's failure into an error message must not catch it.
struct EWorkCancelled {};

// While it lives, CheckCancelled() on this thread throws EWorkCancelled once `flag`, or the flag
// of a scope around it, is set.
class TCancelScope {
 public:
  explicit TCancelScope(const std::atomic<bool>& flag);
  ~TCancelScope();
  TCancelScope(const TCancelScope&) = delete;
  TCancelScope& operator=(const TCancelScope&) = delete;

 private:
  friend void CheckCancelled();
  const std::atomic<bool>& FFlag;
  const TCancelScope* FFormer;
};

// Throws EWorkCancelled when the work on this thread was cancelled; without a scope (on the
// window's thread, in the command-line tool) it does nothing.
void CheckCancelled();
