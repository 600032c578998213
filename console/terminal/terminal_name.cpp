/*
 * Filters $TERM byte by byte, so a multi-byte character is judged by its separate bytes.
 */
#include "console/terminal/terminal_name.h"

#include <cstdio>
#include <cstdlib>

namespace console::terminal {

std::string ShownText(const char* text) {
  std::string shown;
  for (const char* at = text; *at; ++at) {
    const unsigned char byte = static_cast<unsigned char>(*at);
    if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte < 0xa0) || byte == '\\') {
      // Exactly four characters and the terminator: ESC, byte 0x1b, becomes the visible text \x1b.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  return shown;
}

std::string TerminalName() {
  const char* name = std::getenv("TERM");
  return ShownText(name ? name : "");
}

}  // namespace console::terminal
