// The error table: each ErrorCode's message, as the error dialog shows it.
#include "console/console.h"

namespace console {

const char* ErrorMessage(int code) {
  switch (code) {
    case IllegalFunctionCall:
      return "Illegal function call";
    case SubscriptOutOfRange:
      return "Subscript out of range";
    default:
      return "";
  }
}

}  // namespace console
