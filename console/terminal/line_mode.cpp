#include "console/terminal/line_mode.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "console/terminal/backend.h"
#include "console/terminal/key_translation.h"
#include "console/terminal/line_keys.h"
#include "console/terminal/line_text.h"
#include "console/terminal/terminal_output.h"
#include "console/terminal/terminal_signals.h"

namespace console::terminal {
namespace {

constexpr size_t KeyBytesPerPass = 4096;

// Everything here is touched under lock only: the loop holds it for its
// pass, and the thread that made a frame tells it at once (TellWhereMade).
// Never destroyed: a failure on another thread may still give the modes back.
struct Lines {
  std::mutex lock;
  bool live = false;  // the terminal's modes are ours: writing may reach it
  termios shellModes{};
  bool haveShellModes = false;
  std::atomic<bool> modesTaken{false};  // read by GiveModesBack on a failing thread
  int output = -1;                      // what is written: the relay's pipe, or stdout
  bool relayed = false;
  uint64_t toldSerial = 0;
  Narrator narrator;
  LineText text;
  bool dialogShown = false;
}& lines = *new Lines;

void Write(const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = write(lines.output, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the pipe full: a terminal that reads nothing loses lines
    done += size_t(written);
  }
  if (lines.relayed) RelayOutput();
}

void Tell(const Told& told) {
  if (!told.Empty()) Write(lines.text.Write(told));
}

// Raw keys (Ctrl+C, Ctrl+S and Ctrl+Z arrive as characters), no echo; line
// ends written as they are ("\r\n"), whatever the shell's output modes.
void TakeModes() {
  if (!lines.haveShellModes) return;
  termios modes = lines.shellModes;
  modes.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
  modes.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  modes.c_oflag &= ~tcflag_t(ONLCR | OCRNL | ONOCR | ONLRET);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  lines.modesTaken = true;
}

// For a failure on any thread too: no allocation, no lock.
void GiveModesBack() {
  if (!lines.modesTaken.exchange(false)) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &lines.shellModes);
}

void StartOutput() {
  std::setlocale(LC_CTYPE, "");
  lines.haveShellModes = tcgetattr(STDIN_FILENO, &lines.shellModes) == 0;
  TakeModes();
  const int output = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  lines.relayed = output >= 0 && StartOutputRelay(output);
  if (lines.relayed) {
    // Never a wait: past the pipe's megabyte a terminal that reads nothing loses lines.
    fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
    lines.output = output;
  } else {
    if (output >= 0) close(output);
    lines.output = STDOUT_FILENO;
  }
}

void FinishTerminal() {
  Write(lines.text.Close());
  if (lines.relayed && !DrainOutput()) DropUndrawnOutput();
  if (lines.relayed) FinishOutput();
  GiveModesBack();
}

// The newest frame, told if it is new.
void TellNewestFrame() {
  uint64_t serial = 0;
  const Frame* frame = NewestFrame(&serial);
  if (frame && serial != lines.toldSerial) {
    lines.toldSerial = serial;
    Tell(lines.narrator.Take(*frame));
  }
  Tell(lines.narrator.TakePause(Paused()));
}

void TellWhereMade() {
  std::unique_lock lock(lines.lock, std::try_to_lock);
  if (!lock.owns_lock()) return WakeLoop();
  if (!lines.live) return;
  TellNewestFrame();
  if (lines.relayed && OutputWaitingDescriptor() >= 0) WakeLoop();
}

void ServeDialog() {
  std::optional<DialogRequest> request = TakeDialogRequest();
  if (!request) return;
  lines.dialogShown = true;
  Write(lines.text.Close());
  std::string shown = ErrorDialogCaption(request->errorCode) + "\r\n";
  for (char c : ErrorDialogText(request->errorCode, request->stepNumber))
    shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Write(shown + " (Y/N) ");
}

void AnswerDialog(bool yes) {
  lines.dialogShown = false;
  Write(std::string(yes ? "Y" : "N") + "\r\n");
  AnswerDialogRequest(yes);
}

// Ctrl+Z: the shell's modes back, the process stopped until fg, ours again.
// False when a stop signal came meanwhile.
bool SuspendUntilContinued() {
  Write(lines.text.Close());
  if (lines.relayed) DrainOutput();
  GiveModesBack();
  if (!StopUntilInForeground()) return false;
  TakeModes();
  // The screen as it stands, told again: what was said before may be long gone.
  Tell(lines.narrator.Whole());
  return true;
}

void Suspend() { lines.live = SuspendUntilContinued(); }

void TakeKey(const TranslatedKey& key) {
  if (key.action == KeyAction::Suspend) return Suspend();
  if (key.action != KeyAction::Tap) return;
  const KeyEvent& event = key.event;
  const bool isBreak = event.code == KeyBreak;
  if (!isBreak && lines.dialogShown) {
    const bool yes = event.code == 'y' || event.code == 'Y';
    if (yes || event.code == 'n' || event.code == 'N') AnswerDialog(yes);
    return;
  }
  // The view's own key: the time left, not a key for the game.
  if (event.code == CountdownKey && !event.alt && !event.ctrl)
    return Tell(lines.narrator.Countdown());
  TakeKeyEvent(event);
  KeyEvent release = event;
  release.press = false;
  TakeKeyEvent(release);
}

void TakeKeys() {
  char bytes[KeyBytesPerPass];
  const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
  if (got <= 0) return;
  for (const TerminalKey& key : SplitTerminalKeys(std::string_view(bytes, size_t(got)))) {
    if (StopRequested() || StopSignalArrived() || !lines.live) return;
    TakeKey(TranslateTerminalKey(key));
  }
}

// One pass, under the lock; false once the game is to end.
bool RunPass(bool inputReady) {
  if (StopSignalArrived()) RequestStop();
  if (StopRequested()) return false;
  if (TakeSuspendAsked()) Suspend();
  TakeResized();  // any size will do
  if (inputReady && lines.live) TakeKeys();
  if (StopSignalArrived()) {
    RequestStop();
    return false;
  }
  ServeDialog();
  if (StopRequested()) return false;
  if (lines.live) TellNewestFrame();
  if (lines.relayed) RelayOutput();
  return true;
}

// Sleeps, without the lock, for keys, room for output that waited, or a wake;
// true when keys came. A terminal that hung up ends the game.
bool WaitForWork(int outputWaiting) {
  pollfd watched[] = {
      {STDIN_FILENO, POLLIN, 0}, {WakeDescriptor(), POLLIN, 0}, {outputWaiting, POLLOUT, 0}};
  if (poll(watched, 3, -1) <= 0) return false;
  if (watched[1].revents & POLLIN) TakeWakes();
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) RequestStop();
  return watched[0].revents & POLLIN;
}

void RunLines(const char*) {
  StopSignalsReachLoop(true);
  InstallTerminalSignals();
  SetFailureCleanup(GiveModesBack);
  {
    std::lock_guard guard(lines.lock);
    StartOutput();
    lines.live = true;
  }
  SetFramePainter(TellWhereMade);
  bool inputReady = false;
  for (;;) {
    int outputWaiting = -1;
    {
      std::lock_guard guard(lines.lock);
      if (!RunPass(inputReady)) break;
      if (lines.relayed) outputWaiting = OutputWaitingDescriptor();
    }
    inputReady = WaitForWork(outputWaiting);
  }
  SetFramePainter(nullptr);
  EndDialogWait();
  {
    std::lock_guard guard(lines.lock);
    if (lines.live) FinishTerminal();
    lines.live = false;
    GiveModesBack();
  }
  SetFailureCleanup(nullptr);
  StopSignalsReachLoop(false);
}

int Connect() {
  if (!StartedInTerminal()) {
    PrintLine("the line mode needs a terminal on stdin and stdout");
    return 1;
  }
  KeepCellsOnly();  // the reader reads cells alone
  return 0;
}

}  // namespace

const ViewBackend& LinesBackend() {
  static const ViewBackend backend{Connect, RunLines, AskOnLoopThread};
  return backend;
}

}  // namespace console::terminal
