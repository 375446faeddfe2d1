#pragma once
// Program folders as a lab PC meets them, side by side below one temporary
// folder, each as an ordinary account sees it (the account the tests drop to
// with AsOrdinaryUser): the folder not there, a file in its place, a folder
// it may not search, one it may search but not list, one behind a folder it
// may not search, and orvanto.ini it may not read, absent, a folder, a link
// into a folder that is not there or to a name free in one that is, or
// readable. Every orvanto.ini holds the defaults without a
// password, so that settings read from it tell from the defaults.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace coretest {

class LabFolders {
public:
    LabFolders();
    ~LabFolders(); // every folder open again, for its removal
    LabFolders(const LabFolders&) = delete;
    LabFolders& operator=(const LabFolders&) = delete;

    QString missing() const { return at("missing"); }
    QString fileInPlace() const { return at("a-file"); }
    QString belowAFile() const { return at("a-file/orvanto"); }
    QString unsearchable() const { return at("unsearchable"); }
    QString unlisted() const { return at("unlisted"); }
    QString behindABarredFolder() const { return at("barred/orvanto"); }
    QString settingsUnreadable() const { return at("ini-unreadable"); }
    QString settingsAbsent() const { return at("ini-absent"); } // the account may write it
    QString settingsAFolder() const { return at("ini-folder"); }
    QString settingsALinkToNothing() const { return at("ini-dangling"); }    // into a folder that is not there
    QString settingsALinkToAFreeName() const { return at("ini-link-free"); } // to a name free in a folder there
    QString readable() const { return at("readable"); }

    // The bytes of every orvanto.ini made here.
    static QByteArray settingsBytes();
    // Every name below the top folder, with what it is and its bytes (read
    // by the test's own account): unchanged where nothing was written.
    QStringList contents() const;

private:
    QString at(const char* name) const { return top_.path() + u'/' + QLatin1String(name); }
    // Gives `folder` its mode, to be opened again at the end.
    void shape(const QString& folder, unsigned mode);
    QTemporaryDir top_;
    std::vector<QString> shaped_;
};

// The mode that gives the ordinary account `bits` (rwx as 4, 2, 1) on a file
// or folder of the test's own account, the test's account keeping all of it
// where that is root.
unsigned accountMode(unsigned bits);

} // namespace coretest
