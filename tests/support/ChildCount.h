// The children of the test process as the kernel lists them, for tests that no started program stays.
#pragma once

struct Children {
    int all = 0;
    int zombies = 0;
};

// The children of this process that still exist (running or ended but not reaped), and how many of them
// are zombies.
Children CountChildren();

// Polls until this process has no child left, for at most about 20 seconds: a bound, not a timing, since
// every child a test starts ends within moments and only one nobody reaps stays. Returns what is left.
Children WaitForNoChildren();
