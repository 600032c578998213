#include "console/terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>

namespace console::terminal {
namespace {

// The pipe holds the backlog. A whole redraw of a large terminal is well under
// the margin, so a refresh that starts below the bound never fills the pipe.
constexpr int PipeBytes = 1 << 20;
constexpr int BacklogBound = PipeBytes / 2;
// When the terminal is given back, a terminal that takes nothing for this long is given up on.
constexpr int FinishPatienceMs = 200;
// A terminal that has not read the ending sequences in this long is taken as gone.
constexpr unsigned WriterPatienceSeconds = 3600;

struct Relay {
  int pipeRead = -1;
  std::atomic<int> terminal{-1};  // our own open of the terminal, non-blocking
  char held[16384];               // read from the pipe, not yet taken by the terminal
  size_t heldStart = 0, heldEnd = 0;
} relay;

int PipeBacklog() {
  int queued = 0;
  if (relay.pipeRead < 0 || ioctl(relay.pipeRead, FIONREAD, &queued) != 0) return 0;
  return queued;
}

// A process of its own, out of the game's job (the shell's Ctrl+Z, Ctrl+C
// and kill %1 are for the game), that blocks on the write: the game exits
// now, and the terminal gets the bytes once it reads again. Blocked in its
// write first, it also keeps them ahead of the shell's prompt. It gives up
// when the terminal goes away (EIO) or after an hour. Only calls that are
// safe after fork() in a threaded process.
void LeaveToWriter(int terminal, const char* bytes, size_t length) {
  if (fork() != 0) return;
  setpgid(0, 0);
  struct sigaction ignored = {};
  ignored.sa_handler = SIG_IGN;
  for (const int number : {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGPIPE, SIGHUP})
    sigaction(number, &ignored, nullptr);
  struct sigaction plain = {};
  plain.sa_handler = SIG_DFL;
  for (const int number : {SIGTERM, SIGALRM}) sigaction(number, &plain, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Nothing of the game's is held open: not stderr, which a caller may read to its end.
  if (terminal > 0) close_range(0, static_cast<unsigned>(terminal) - 1, 0);
  close_range(static_cast<unsigned>(terminal) + 1, ~0U, 0);
  fcntl(terminal, F_SETFL, fcntl(terminal, F_GETFL) & ~O_NONBLOCK);
  alarm(WriterPatienceSeconds);
  while (length > 0) {
    const ssize_t taken = write(terminal, bytes, length);
    if (taken < 0 && errno == EINTR) continue;
    if (taken <= 0) break;
    bytes += taken;
    length -= static_cast<size_t>(taken);
  }
  _exit(0);
}

}  // namespace

bool StartOutputRelay(int ncursesDescriptor) {
  // A new open of the terminal, so that its non-blocking flag is ours alone
  // and not the shell's, which shares stdout's.
  const int terminal = open("/proc/self/fd/1", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (terminal < 0) return false;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    close(terminal);
    return false;
  }
  if (fcntl(ends[1], F_SETPIPE_SZ, PipeBytes) < PipeBytes ||
      fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0 || dup2(ends[1], ncursesDescriptor) < 0) {
    close(ends[0]);
    close(ends[1]);
    close(terminal);
    return false;
  }
  close(ends[1]);
  relay.pipeRead = ends[0];
  relay.terminal.store(terminal);
  return true;
}

bool RelayOutput() {
  const int terminal = relay.terminal.load();
  if (terminal < 0) return false;
  for (;;) {
    if (relay.heldStart == relay.heldEnd) {
      const ssize_t got = read(relay.pipeRead, relay.held, sizeof relay.held);
      if (got <= 0) return false;
      relay.heldStart = 0;
      relay.heldEnd = static_cast<size_t>(got);
    }
    const ssize_t taken =
        write(terminal, relay.held + relay.heldStart, relay.heldEnd - relay.heldStart);
    if (taken < 0 && errno == EINTR) continue;
    if (taken <= 0) return true;  // full (EAGAIN), or gone: the hang-up ends the game
    relay.heldStart += static_cast<size_t>(taken);
  }
}

bool OutputBacklogged() {
  return relay.terminal.load() >= 0 &&
         PipeBacklog() + static_cast<int>(relay.heldEnd - relay.heldStart) > BacklogBound;
}

int OutputWaitingDescriptor() {
  const int terminal = relay.terminal.load();
  if (terminal < 0) return -1;
  return relay.heldStart != relay.heldEnd || PipeBacklog() > 0 ? terminal : -1;
}

bool DrainOutput() {
  const int terminal = relay.terminal.load();
  if (terminal < 0) return true;
  using Clock = std::chrono::steady_clock;
  auto lastProgress = Clock::now();
  size_t before = PipeBacklog() + relay.heldEnd - relay.heldStart;
  while (RelayOutput()) {
    const size_t left = PipeBacklog() + relay.heldEnd - relay.heldStart;
    if (left < before) lastProgress = Clock::now();
    before = left;
    const auto waited = Clock::now() - lastProgress;
    const int patience =
        FinishPatienceMs -
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
    if (patience <= 0) return false;
    pollfd room{terminal, POLLOUT, 0};
    if (poll(&room, 1, patience) <= 0 || (room.revents & (POLLERR | POLLHUP | POLLNVAL)))
      return false;
  }
  return true;
}

void DropUndrawnOutput() {
  if (relay.terminal.load() < 0) return;
  relay.heldStart = relay.heldEnd = 0;
  while (read(relay.pipeRead, relay.held, sizeof relay.held) > 0) {
  }
}

void FinishOutput() {
  const int terminal = relay.terminal.load();
  if (terminal < 0) return;
  RelayOutput();
  // Only the ending is left: it fits what is held (a longer rest is dropped).
  while (relay.heldEnd < sizeof relay.held) {
    const ssize_t got =
        read(relay.pipeRead, relay.held + relay.heldEnd, sizeof relay.held - relay.heldEnd);
    if (got <= 0) break;
    relay.heldEnd += static_cast<size_t>(got);
  }
  if (relay.heldStart == relay.heldEnd) return;
  LeaveToWriter(terminal, relay.held + relay.heldStart, relay.heldEnd - relay.heldStart);
  relay.heldStart = relay.heldEnd = 0;
}

void SendWhenTerminalReads(const char* bytes, size_t length) {
  const int terminal = relay.terminal.load();
  const int descriptor = terminal >= 0 ? terminal : STDOUT_FILENO;
  while (length > 0) {
    const ssize_t taken = write(descriptor, bytes, length);
    if (taken < 0 && errno == EINTR) continue;
    if (taken <= 0) break;
    bytes += taken;
    length -= static_cast<size_t>(taken);
  }
  if (length > 0 && terminal >= 0 && errno == EAGAIN) LeaveToWriter(terminal, bytes, length);
}

}  // namespace console::terminal
