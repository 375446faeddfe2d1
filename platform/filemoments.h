#pragma once
// The moments of the file layer at which another copy of the program could
// act on a file being made, replaced or removed: each is passed, with the
// path concerned, to a test's hook, so that a test can hold it open (start
// another copy there, swap a file in) and see what each copy then does. The
// one test hook of the layer that runs a function; its other test settings
// are values (textfile.h, saverace.h).
#include <QString>
#include <functional>

namespace orv {

enum class FileMoment {
    BeforePublish,  // a new file stands whole under its temporary name; the name `path` is not given yet
    Published,      // a new file has both its temporary name and `path` (a file system that cannot rename it there)
    WrittenInPlace, // a new file made at `path` itself is still empty (a file system without hard links)
    Placed,         // a new file stands at `path`, under that name alone
    RemovalWaits,   // another copy holds the removal lock of `path`: this copy begins to wait for it
    RemovalLocked,  // `path` was judged again under its removal lock and is about to be removed
    BeforeLastLook, // writeFileAtomic's copy is whole: its last look at what stands at `path` comes next
    BeforeReplace,  // writeFileAtomic's copy is whole and its last look at `path` done: it is put there next
    BeforePutBack,  // writeFileAtomic is about to put back at `path` what its exchange took out of it
                    // (copies saving in threads of their own are held there to cross one another)
};
// Runs the test's hook for the moment, if one is set.
void passFileMoment(FileMoment moment, const QString& path);
// For tests: runs `hook` at each moment the file layer passes (nullptr:
// nothing). A hook may let go of itself, or set another, from within.
void setFileMomentsForTests(std::function<void(FileMoment, const QString&)> hook);

} // namespace orv
