#pragma once
// Run-time errors of the printer, with the texts of the original runtime for
// the numbers the language runtime does not describe itself.

#include <string>

namespace prn {

// Raises the error with its description (380, 481 and 482 have their own
// texts here; any other number the runtime's).
[[noreturn]] void RaiseError(int number);

}  // namespace prn
