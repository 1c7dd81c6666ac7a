// hueloom-render's work: the bar or the button, written to every output the command line names.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/options.h"

// Exit statuses.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitContrast = 3;  // a --contrast colour is below --min-contrast

// Runs the whole command: reads the arguments (without the program name), writes the outputs
// in order and stops at the first that fails; those written before it stay. `in` gives the
// preset of "-p -"; help, version, the contrast reports and the output named "-" go to `out`,
// every error to `errors` as "hueloom-render: " and the message. Returns the exit status.
int RunHueloomRender(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                     std::ostream& errors);
