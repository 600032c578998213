#include "console/failures/failure_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

namespace console {
namespace {

struct Report {
  // The real stderr while library output is muted; a watchdog thread may fail too.
  std::atomic<int> messageFd{STDERR_FILENO};
  // A view's own give-back before the line, such as a terminal's modes.
  std::atomic<void (*)()> cleanup{nullptr};
} report;

constexpr char MessagePrefix[] = "morrowvane: ";

// The line as it would be printed, prefix and line end included; returns its length.
int FormatLine(char* line, int size, const char* format, va_list arguments) {
  const int prefix = sizeof MessagePrefix - 1;
  std::memcpy(line, MessagePrefix, prefix);
  int length = std::vsnprintf(line + prefix, size - prefix - 1, format, arguments);
  if (length < 0) length = 0;
  length += prefix;
  if (length > size - 2) length = size - 2;
  line[length++] = '\n';
  return length;
}

[[noreturn]] void FailWith(const char* format, va_list arguments) {
  char line[512];
  const int length = FormatLine(line, sizeof line, format, arguments);
  if (void (*cleanup)() = report.cleanup.load()) cleanup();
  std::fflush(stderr);
  // A closed pipe gives EPIPE here (SIGPIPE is ignored): still exit 1.
  [[maybe_unused]] ssize_t written = write(report.messageFd.load(), line, length);
  _exit(1);
}

}  // namespace

void FailNow(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FailWith(format, arguments);
}

void SetFailureCleanup(void (*cleanup)()) { report.cleanup.store(cleanup); }

void RunFailureCleanup() {
  if (void (*cleanup)() = report.cleanup.load()) cleanup();
}

void HoldStandardDescriptors() {
  // With 0, 1 or 2 closed, the window system's connections would take them,
  // and a line meant for stderr would go into their protocol stream.
  int fd = open("/dev/null", O_RDWR);
  while (fd >= 0 && fd <= STDERR_FILENO) fd = open("/dev/null", O_RDWR);
  if (fd > STDERR_FILENO) close(fd);
  std::signal(SIGPIPE, SIG_IGN);
  // Nothing but text is allocated after start-up; running out is a failure.
  std::set_new_handler([] { FailNow("out of memory"); });
}

void MuteLibraryOutput() {
  std::fflush(stderr);
  const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (kept >= 0 && null >= 0 && dup2(null, STDERR_FILENO) >= 0) {
    report.messageFd.store(kept);
  } else if (kept >= 0) {
    close(kept);
  }
  if (null >= 0) close(null);
}

void UnmuteLibraryOutput() {
  const int kept = report.messageFd.load();
  if (kept == STDERR_FILENO) return;
  std::fflush(stderr);
  dup2(kept, STDERR_FILENO);
  report.messageFd.store(STDERR_FILENO);
  close(kept);
}

void PrintLine(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  char line[512];
  const int length = FormatLine(line, sizeof line, format, arguments);
  va_end(arguments);
  [[maybe_unused]] ssize_t written = write(report.messageFd.load(), line, length);
}

}  // namespace console
