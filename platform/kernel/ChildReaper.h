// Reaping of started programs that nobody can wait for any more, so that none stays a zombie.
#pragma once

#include <sys/types.h>

// Installs the SIGCHLD handler (once). Called before the first program is started, so that no child can
// end unnoticed.
void InstallChildReaper();

// Hands over a child whose last handle has been closed while it still runs: it is reaped when it ends.
void AdoptOrphan(pid_t pid);

// Reaps every orphan that has ended, without waiting. Called whenever a program is started and whenever
// the message loop is about to wait, so that none stays a zombie even where SIGCHLD never arrives (a parent
// that blocked it, a handler put in front of ours).
void ReapOrphans();
