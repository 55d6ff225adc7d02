// Reaping of started programs that nobody can wait for any more, so that none stays a zombie.
#pragma once

#include <sys/types.h>

// Installs the SIGCHLD handler (once). Called before the first program is started, so that no child can
// end unnoticed.
void InstallChildReaper();

// Hands over a child whose last handle has been closed while it still runs: it is reaped when it ends.
void AdoptOrphan(pid_t pid);

// Reaps the orphans the handler's table had no room for; called whenever a program is started.
void ReapOverflowOrphans();
