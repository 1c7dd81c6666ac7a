// The standard error report: an exception that leaves an event handler is shown here, and the
// user chooses to go on ("Continue", also Escape) or to end the program ("Quit Hueloom").
#pragma once

#include <QObject>
#include <exception>
#include <utility>

// Shows the report for the exception and ends the program if the user asks to.
void ShowErrorReport(std::exception_ptr error) noexcept;

// Runs an event handler; whatever it throws reaches the error report.
template <typename Handler>
void RunHandler(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    ShowErrorReport(std::current_exception());
  }
}

// Connects `signal` of `sender` to the handler method of `receiver`, through RunHandler. The
// signal's arguments are not passed on.
template <typename Sender, typename Signal, typename Receiver>
void BindHandler(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)()) {
  QObject::connect(sender, signal, receiver,
                   [receiver, handler] { RunHandler([&] { (receiver->*handler)(); }); });
}
