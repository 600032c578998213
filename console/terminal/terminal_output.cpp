#include "console/terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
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

void DrainOutput() {
  const int terminal = relay.terminal.load();
  if (terminal < 0) return;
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
    if (patience <= 0) break;
    pollfd room{terminal, POLLOUT, 0};
    if (poll(&room, 1, patience) <= 0 || (room.revents & (POLLERR | POLLHUP | POLLNVAL))) break;
  }
}

int OutputDescriptor() {
  const int terminal = relay.terminal.load();
  return terminal >= 0 ? terminal : STDOUT_FILENO;
}

}  // namespace console::terminal
