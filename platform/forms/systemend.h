#pragma once
// The end of a program by the system rather than by its user: a lab PC shut
// down or a student logged out with the program open. The program then gets
// SIGTERM or SIGHUP (SIGINT from a terminal), its session manager ends the
// session, or its display goes away. Each takes the program's own road out
// (the `leave` it gives), without showing any window, and then the process
// ends (exit code 0).
//
// - A signal only writes a byte into a socket pair; the road runs from the
//   event loop, whichever loop is running then (a modal window's included).
//   It runs once: a second signal during the road, or during a save, is
//   taken and ignored, so nothing is cut off half done. The process ends
//   from inside that loop, so no handler that waits there runs on.
// - The session manager: its request to save (commitDataRequest) runs
//   `commit` without windows, when no handler is waiting with a window open;
//   its order to end (the application's Quit event) takes the road. Any other
//   Quit (the last window closed) takes it too: the road then finds nothing
//   left to save. So does an event loop ended without one
//   (QCoreApplication::exit), before main returns.
// - The display gone: Qt's platform plugin ends the process with exit() as
//   soon as it notices, without an event or signal first; only its warning
//   ("The X11 connection broke ...") comes before. The road runs from the
//   message handler at that warning, before exit() has destroyed anything,
//   with the windows no longer usable, so it touches no window and runs no
//   event loop whatever the end (no window is shown once the end has
//   begun). Any other exit() while the road is still to be taken (that
//   warning turned off by the logging rules, say) takes it from an exit
//   handler, which watchForSystemEnd registers once. An exit handler runs
//   after the thread-local objects and the objects with static storage made
//   since it was registered (a function's static made on first use) are
//   destroyed, and before the others: whoever builds the road makes every
//   long-lived object it uses before watchForSystemEnd is called, or never
//   destroys it, and the road's words are made with plain code. After the
//   program's own end (EndProgram) or a return from main, or for an end
//   noticed in another thread than the main one, neither does anything.
// - SIGPIPE is ignored: at a logout the error output is often a pipe whose
//   reader has gone, and a road that writes its report there must still go
//   on to let go of what it holds; such a write just fails.
// A signal that the program was started to ignore (nohup) stays ignored.
#include <functional>

namespace orv {

struct SystemEndRoad {
    // Saves what the program's own way out saves and lets go of what it holds.
    std::function<void()> leave;
    // Saves for a session manager that asks; the program goes on. May be empty.
    std::function<void()> commit;
};

// Installs the road and starts watching for the system's end. Needs the
// application object; called once.
void watchForSystemEnd(SystemEndRoad road);

} // namespace orv
