#pragma once
// Stops a writer half-way: the work runs in a child process in which every
// atomic file write pauses after each chunk, and the child is killed
// (SIGKILL) a while after its first chunk reached the disk.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/win/atomic_write.h"

namespace testing_kill {

// True when the child was killed by the signal (rather than finishing or
// failing to start).
inline bool KillDuringWrite(const std::function<void()>& work, uint64_t chunkBytes, useconds_t pauseUs,
                            useconds_t delayUs) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(ready[0]);
    static int fd;
    static useconds_t pause;
    fd = ready[1];
    pause = pauseUs;
    win::testing_atomic_write::SetChunkHook(
        [](uint64_t, uint64_t) {
          if (fd >= 0 && write(fd, "x", 1) == 1) {
            close(fd);
            fd = -1;
          }
          usleep(pause);
          return true;
        },
        chunkBytes);
    work();
    _exit(0);
  }
  close(ready[1]);
  char c;
  const bool started = read(ready[0], &c, 1) == 1;
  close(ready[0]);
  if (started) usleep(delayUs);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_kill
