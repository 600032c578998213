#include "console/terminal/line_keys.h"

#include <curses.h>

#include <cstdlib>
#include <string>

namespace console::terminal {
namespace {

constexpr char Escape = 27;

struct Final {
  char letter;
  int key;
};
// CSI and SS3 sequences that end in a letter: the arrows, Home, End, F1 to F4.
constexpr Final Finals[] = {
    {'A', KEY_UP},   {'B', KEY_DOWN}, {'C', KEY_RIGHT}, {'D', KEY_LEFT},
    {'H', KEY_HOME}, {'F', KEY_END},  {'P', KEY_F(1)},  {'Q', KEY_F(2)},
    {'R', KEY_F(3)}, {'S', KEY_F(4)}, {'Z', KEY_BTAB},  {'E', KEY_B2},
};

// CSI n ~ : the editing keys and F1 to F12 by their numbers.
int TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return KEY_HOME;
    case 2:
      return KEY_IC;
    case 3:
      return KEY_DC;
    case 4:
    case 8:
      return KEY_END;
    case 5:
      return KEY_PPAGE;
    case 6:
      return KEY_NPAGE;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return KEY_F(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return KEY_F(number - 11);
    case 23:
    case 24:
      return KEY_F(number - 12);
    default:
      return 0;
  }
}

int FinalKey(char letter) {
  for (const Final& final : Finals)
    if (final.letter == letter) return final.key;
  return 0;
}

// The sequence after ESC at bytes[at] ('[' or 'O'); its key (0 for none)
// and where the next key starts.
size_t EscapeSequence(std::string_view bytes, size_t at, int* key) {
  *key = 0;
  if (bytes[at] == 'O') {  // SS3 and one letter
    if (at + 1 < bytes.size()) *key = FinalKey(bytes[at + 1]);
    return std::min(bytes.size(), at + 2);
  }
  size_t end = at + 1;
  if (end < bytes.size() && bytes[end] == '[') {  // the Linux console's F1 to F5: ESC [ [ A
    if (end + 1 < bytes.size() && bytes[end + 1] >= 'A' && bytes[end + 1] <= 'E')
      *key = KEY_F(bytes[end + 1] - 'A' + 1);
    return std::min(bytes.size(), end + 2);
  }
  // Parameters and intermediates, then one final byte from @ to ~.
  while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
  if (end >= bytes.size()) return bytes.size();
  const std::string parameters(bytes.substr(at + 1, end - at - 1));
  if (bytes[end] == '~')
    *key = TildeKey(std::atoi(parameters.c_str()));  // any ;modifier after it is left aside
  else
    *key = FinalKey(bytes[end]);
  return end + 1;
}

// One UTF-8 character from bytes[at]; a stray byte stands for itself.
size_t Utf8Character(std::string_view bytes, size_t at, int* value) {
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  const int length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  *value = lead;
  if (length == 1 || at + length > bytes.size()) return at + 1;
  int code = lead & (0x7f >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xc0) != 0x80) return at + 1;
    code = code << 6 | (next & 0x3f);
  }
  *value = code;
  return at + length;
}

}  // namespace

std::vector<TerminalKey> SplitTerminalKeys(std::string_view bytes) {
  std::vector<TerminalKey> keys;
  for (size_t at = 0; at < bytes.size();) {
    bool alt = false;
    if (bytes[at] == Escape) {
      if (at + 1 == bytes.size()) {
        keys.push_back({Escape, false, false});
        break;
      }
      if (bytes[at + 1] == '[' || bytes[at + 1] == 'O') {
        int key = 0;
        at = EscapeSequence(bytes, at + 1, &key);
        if (key) keys.push_back({key, true, false});
        continue;
      }
      alt = true;
      ++at;
    }
    int value = 0;
    at = Utf8Character(bytes, at, &value);
    keys.push_back({value, false, alt});
  }
  return keys;
}

}  // namespace console::terminal
