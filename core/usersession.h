#pragma once
// The user file this copy works on, for the whole session, in one object:
// what userfile.h's routines ask of it, in the order of a sign-in. It holds
// the file by its in-use mark, reads it, takes it over from the copy the
// student chose to open it over, saves it, keeps what cannot go into it,
// and releases it. A save decides where it goes (SaveWay) before anything
// is written, and what the student is told of it after; every sentence is
// worded in marktexts.h.
#include "core/marktexts.h"
#include "core/userfile.h"
#include "core/userrecord.h"
#include "platform/fileinuse.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <set>
#include <utility>

namespace orv {

class UserFileSession {
public:
    // The one session of the program. prepareUserFileMark makes it before
    // the system's end road is installed, so that it outlives that road's
    // exit handler.
    static UserFileSession& instance();
    UserFileSession(const UserFileSession&) = delete;
    UserFileSession& operator=(const UserFileSession&) = delete;

    void setPasswordWindows(PasswordWindows windows) { windows_ = std::move(windows); }

    // Hold: marks `path` as this copy's, asking the student about each mark
    // that is told (holdUserFile); a new user's file is marked once its
    // first save has made it (holdNewUserFile).
    UserFileHold hold(const QString& path);
    void holdNew(const QString& path);
    // Read: the file at UserFilePath into the state, then its password step
    // (ReadUserFile, ReadUserFileRecord).
    bool read();
    bool readRecord();
    // Take over: from the marks the student chose to open the file over,
    // once the student is let in (takeOverUserFile).
    UserFileHold takeOver();
    // Save: the state's record into the file (WriteUserFile).
    bool save();
    // Keep: at each renewal of the mark and as the student leaves, a late
    // save of another copy found in the file is kept in a file of its own,
    // and this copy's last save put back (lookAfterUserFile).
    void lookAfterFile();
    // Release: lets go of the file (releaseUserFile), and of its name too
    // (giveUpUserFile).
    QString release();
    QString giveUp();

    // What stands now.
    QString givenUp() const { return givenUp_; }
    bool replaced() const;
    HoldState markState() { return mark_.check(); }
    MarkLoss loss() const { return mark_.loss(); }

private:
    UserFileSession();

    // The user file as this copy read it at sign-in, or last wrote it: a
    // save replaces that file and nothing else. In a users/ folder that
    // every account may write, a classmate could put a link in its place,
    // or another file; the save is refused then (and `replaced` set) rather
    // than written there. No file seen (`only.file` empty): a save makes a
    // new one.
    struct Seen {
        QString path;
        ReplaceOnly only;
        bool replaced = false;
    };
    // A take-over the student agreed to ("Open anyway"), waiting until the
    // sign-in lets the student in.
    struct TakeOver {
        QString path;
        OpenAnyway anyway;
        int asked = 0; // questions answered so far
    };
    // Where a save goes, decided before anything is written.
    enum class SaveWay {
        GivenUp,      // no name: the file was given up, and the system is ending the program
        NotTakenOver, // the file the student chose to open anyway could not be taken over (told then)
        MarkLost,     // another copy has the file now, or the mark is gone: nothing is written
        FolderAway,   // the mark's folder cannot be reached now: nothing is written, nothing given up
        AtTheName,    // a file never held (prepared by hand): written at its name, never through a link
        OverTheFile,  // the file read or last written, replaced while it is still that file
        NewFile,      // a new user's: made anew, never over a file another put at the name meanwhile
    };
    // What a save that was tried did.
    struct SaveDone {
        WriteResult written;
        KeptAside lateKept;              // a late save of another copy (or another file), kept on the way
        bool takenOverMeanwhile = false; // written, but another copy opened the file meanwhile
        QString rescued;                 // the system's end: where the work went instead
    };
    // For its life a save of the user file is under way: the renewal leaves
    // the file to it.
    class Saving {
    public:
        explicit Saving(UserFileSession& s) : session_(s), was_(std::exchange(s.saving_, true)) {}
        ~Saving() { session_.saving_ = was_; }
        Saving(const Saving&) = delete;
        Saving& operator=(const Saving&) = delete;

    private:
        UserFileSession& session_;
        bool was_;
    };

    // Hold.
    UserFileHold holdAsking(TakeOver& t, HoldWay way);
    void tellPassedOver(const QString& path, const HoldOutcome& out);
    void markNewFile(const QString& path);
    // Read.
    enum class Admitted { Unreadable, RefusedByItsPassword, Applied };
    Admitted admit(const UserFileContents& c);
    void passwordStep();
    void passwordStepFor(const QString& stored);
    bool refusedByItsPassword(const UserFileContents& c);
    void askNewPassword(const QString& caption);
    bool passwordForWriting();
    // Take over.
    const UserFileHold& takeOverPending();
    // Save.
    bool writeRecord(const UserRecord& r);
    SaveWay wayOfSave();
    SaveDone put(SaveWay way, const QByteArray& bytes);
    WriteResult writeHeldFile(const QByteArray& bytes, KeptAside* lateKept);
    bool tell(SaveWay way, const SaveDone& done);
    WriteResult::Change changeTold(const WriteResult& w) const;
    // Keep.
    KeptAside keepLateSave();
    QString keepElsewhere(const QByteArray& bytes, bool folderReachable = true);
    QString rescue(const QByteArray& bytes, bool folderReachable = true);
    ReplaceOnly replacing() const;

    PasswordWindows windows_;
    FileInUse mark_; // the user file this copy holds
    Seen seen_;
    QString givenUp_; // see giveUpUserFile
    std::optional<TakeOver> pending_;
    // Its outcome, where a save took the file over before the sign-in asked.
    std::optional<UserFileHold> takenOver_;
    // What was passed over at a mark's name and told, in this run.
    std::set<QByteArray> toldPassedOver_;
    // What a sign-in found passed over, told once the student is let in.
    std::optional<std::pair<QString, HoldOutcome>> untold_;
    // A save is under way (see Saving).
    bool saving_ = false;
    // At this sign-in: the file's password as read (empty: none) and the
    // one the student typed for it (tested, or chosen where there was
    // none); and whether the file is being read again because the copy it
    // is taken over from saved it meanwhile. An unchanged password is not
    // asked for again.
    std::optional<std::pair<QString, QString>> passwordTyped_;
    bool readingAgain_ = false;
};

} // namespace orv
