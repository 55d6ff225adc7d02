// The children of a process as the kernel lists them, for tests that no started program stays.
#pragma once

#include <sys/types.h>
#include <unistd.h>

struct Children {
    int all = 0;
    int zombies = 0;
};

// The children of this process (or of the given one) that still exist (running or ended but not reaped),
// and how many of them are zombies.
Children CountChildren(pid_t parent = getpid());

// Polls until this process has no child left, for at most about 20 seconds: a bound, not a timing, since
// every child a test starts ends within moments and only one nobody reaps stays. Returns what is left.
Children WaitForNoChildren(pid_t parent = getpid());
