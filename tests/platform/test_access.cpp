// Who may do what with a file and its folder, from what the system shows
// alone: who could save a file, whose writers' copy or mark beside it
// counts, whose save would shut the file's owner out, and the folder's ACL
// read from its attribute. No file is made.
#include "platform/access.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orv;

namespace {

// What the system shows of a file or folder: its kind and permissions, owner and group.
struct stat statOf(mode_t mode, uid_t uid, gid_t gid)
{
    struct stat s {};
    s.st_mode = mode;
    s.st_uid = uid;
    s.st_gid = gid;
    return s;
}

} // namespace

// Who could save a file in a folder, as the system would let it: the rule
// for whose marks count. Replacing the file is what counts (the folder's
// write and search, by its bits or its access ACL, and the sticky bit's
// rule), never writing the file itself.
TEST(Access, WhoCouldSaveTheFile)
{
    const auto st = statOf;
    const struct stat own600 = st(S_IFREG | 0600, 1000, 1000), groupWritable = st(S_IFREG | 0660, 1000, 50);
    const struct stat sticky = st(S_IFDIR | 01777, 0, 0), plain = st(S_IFDIR | 0777, 0, 0),
                      stickyOwned = st(S_IFDIR | 01777, 3000, 3000), closed = st(S_IFDIR | 0755, 0, 0),
                      groupFolder = st(S_IFDIR | 0770, 0, 50);
    using Tag = AclEntry::Tag;
    // An instructor's account (3000) given users/ through an ACL, the
    // folder's bits showing the mask as its group's.
    const std::vector<AclEntry> forInstructor = {
        {Tag::Owner, -1, 7}, {Tag::User, 3000, 7}, {Tag::OwningGroup, -1, 5}, {Tag::Mask, -1, 7}, {Tag::Other, -1, 5}};
    std::vector<AclEntry> masked = forInstructor;
    masked[3].perms = 5;
    const std::vector<AclEntry> forGroup = {
        {Tag::Owner, -1, 7}, {Tag::OwningGroup, -1, 5}, {Tag::Group, 60, 7}, {Tag::Mask, -1, 7}, {Tag::Other, -1, 5}};
    // Every account may write but this classmate (2000), named with less.
    const std::vector<AclEntry> allButOne = {
        {Tag::Owner, -1, 7}, {Tag::User, 2000, 5}, {Tag::OwningGroup, -1, 7}, {Tag::Mask, -1, 7}, {Tag::Other, -1, 7}};
    const struct stat aclFolder = st(S_IFDIR | 0775, 0, 0), aclSticky = st(S_IFDIR | 01775, 0, 0);
    struct Case {
        const char* what;
        qint64 uid;
        std::vector<gid_t> groups;
        const struct stat* file;
        const struct stat& folder;
        std::vector<AclEntry> acl;
        bool maySave;
    };
    // clang-format off
    const Case cases[] = {
        {"root", 0, {}, &own600, closed, {}, true},
        {"the file's owner", 1000, {1000}, &own600, sticky, {}, true},
        {"the file's owner in a folder closed to it", 1000, {1000}, &own600, closed, {}, true},
        {"a classmate in a sticky folder", 2000, {2000}, &own600, sticky, {}, false},
        {"a classmate in a plain folder every account may write", 2000, {2000}, &own600, plain, {}, true},
        {"a classmate in a folder it may not write", 2000, {2000}, &own600, closed, {}, false},
        {"a classmate who may write the file (its group), in a sticky folder", 2000, {2000, 50}, &groupWritable,
         sticky, {}, false},
        {"a classmate who may write the file (its group), in a folder it may not write", 2000, {2000, 50},
         &groupWritable, closed, {}, false},
        {"a classmate who may write the file (its group), in a plain folder", 2000, {2000, 50}, &groupWritable,
         plain, {}, true},
        {"the sticky folder's owner", 3000, {3000}, &own600, stickyOwned, {}, true},
        {"a member of the folder's group in a plain group folder", 2000, {50}, &own600, groupFolder, {}, true},
        {"no file yet: any account that may write the folder", 2000, {2000}, nullptr, sticky, {}, true},
        {"no file yet, in a folder closed to it", 2000, {2000}, nullptr, closed, {}, false},
        {"an instructor given the folder by an ACL", 3000, {3000}, &own600, aclFolder, forInstructor, true},
        {"an instructor given the folder by an ACL, masked to reading", 3000, {3000}, &own600, aclFolder, masked,
         false},
        {"a classmate the instructor's ACL does not name", 2000, {2000}, &own600, aclFolder, forInstructor, false},
        {"an instructor given a sticky folder by an ACL", 3000, {3000}, &own600, aclSticky, forInstructor, false},
        {"an instructor given a sticky folder by an ACL, no file yet", 3000, {3000}, nullptr, aclSticky,
         forInstructor, true},
        {"a member of a group the ACL names", 2000, {2000, 60}, &own600, aclFolder, forGroup, true},
        {"a classmate the ACL names with less than every other account", 2000, {2000}, &own600, aclFolder,
         allButOne, false},
        {"another classmate, as every other account", 2001, {2001}, &own600, aclFolder, allButOne, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(accountMaySave(c.uid, c.groups, c.file, c.folder, c.acl), c.maySave);
    }
}

// What an account leaves beside the file (a mark, a writers' copy) is taken
// for a copy of the program's at work on it only where that account could
// save the file; this account's own always, and only it where the folder
// cannot be looked at.
TEST(Access, WhatAnAccountLeavesBesideTheFileCountsWhereItCouldSaveIt)
{
    const struct stat file = statOf(S_IFREG | 0600, 1000, 1000);
    const struct stat sticky = statOf(S_IFDIR | 01777, 0, 0), plain = statOf(S_IFDIR | 0777, 0, 0);
    const FilePlace inSticky{file, sticky, {}}, inPlain{file, plain, {}}, unseen{file, std::nullopt, {}};
    struct Case {
        const char* what;
        qint64 owner;
        bool ours;
        const FilePlace& place;
        bool counts;
    };
    // clang-format off
    const Case cases[] = {
        {"the file's owner, in a sticky folder",          1000, false, inSticky, true},
        {"root, in a sticky folder",                      0,    false, inSticky, true},
        {"a classmate, in a sticky folder",               2000, false, inSticky, false},
        {"a classmate, in a folder every account may write", 2000, false, inPlain, true},
        {"this account, in a sticky folder not its own",  2000, true,  inSticky, true},
        {"this account, the folder not seen",             2000, true,  unseen,   true},
        {"the file's owner, the folder not seen",         1000, false, unseen,   false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(couldSaveFile(c.owner, c.ours, {gid_t(c.owner)}, c.place), c.counts);
    }
}

// Only root may give a file to another account: a save by another account
// (an instructor's, through the folder's ACL or a group) makes the file its
// own. It may replace the file only where the system lets it (in a sticky
// folder, only its own), and only where the file's owner can still read its
// file (by the bits or the ACL the new file has) and save it again.
TEST(Access, AnotherAccountsSaveNeverShutsTheOwnerOut)
{
    const auto st = statOf;
    // The student 1000's file; the instructor 3000 saves it.
    const struct stat annas = st(S_IFREG | 0644, 1000, 1000), roots = st(S_IFREG | 0600, 0, 0);
    const struct stat sticky = st(S_IFDIR | 01777, 0, 0), stickyOwned = st(S_IFDIR | 01777, 3000, 3000),
                      plain = st(S_IFDIR | 0770, 0, 0);
    const struct stat everyone = st(S_IFREG | 0644, 3000, 3000), privately = st(S_IFREG | 0600, 3000, 3000),
                      groupKept = st(S_IFREG | 0640, 3000, 1000), groupLost = st(S_IFREG | 0640, 3000, 3000);
    using Tag = AclEntry::Tag;
    const std::vector<AclEntry> namesStudent = {
        {Tag::Owner, -1, 6}, {Tag::User, 1000, 6}, {Tag::OwningGroup, -1, 0}, {Tag::Mask, -1, 6}, {Tag::Other, -1, 0}};
    std::vector<AclEntry> masked = namesStudent;
    masked[3].perms = 0;
    struct Case {
        const char* what;
        qint64 saver;
        const struct stat& file;
        const struct stat& copy;
        std::vector<AclEntry> copyAcl;
        const struct stat& folder;
        OthersSave want;
    };
    // clang-format off
    const Case cases[] = {
        {"root's save (its copy keeps the owner)", 0, annas, privately, {}, sticky, OthersSave::Allowed},
        {"the owner's own save", 1000, annas, everyone, {}, sticky, OthersSave::Allowed},
        {"an instructor in a sticky folder not its own", 3000, annas, everyone, {}, sticky, OthersSave::SaverMayNot},
        {"the sticky folder's owner", 3000, annas, everyone, {}, stickyOwned, OthersSave::OwnerCannotSave},
        {"through the folder's ACL, the file readable by every account", 3000, annas, everyone, {}, plain,
         OthersSave::Allowed},
        {"through the folder's ACL, the file private to its owner", 3000, annas, privately, {}, plain,
         OthersSave::OwnerCannotRead},
        {"the file readable by its group, which the copy keeps", 3000, annas, groupKept, {}, plain,
         OthersSave::Allowed},
        {"the file readable by its group, which the copy lost", 3000, annas, groupLost, {}, plain,
         OthersSave::OwnerCannotRead},
        {"the copy's ACL names the owner", 3000, annas, groupLost, namesStudent, plain, OthersSave::Allowed},
        {"the copy's ACL names the owner, masked", 3000, annas, groupLost, masked, plain,
         OthersSave::OwnerCannotRead},
        {"root's private file, the sticky folder's owner saving", 3000, roots, privately, {}, stickyOwned,
         OthersSave::OwnerCannotSave},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(othersSave(c.saver, c.file, {c.file.st_gid}, c.copy, c.copyAcl, c.folder), c.want);
    }
}

// The access ACL as the system keeps it in its attribute: each entry read,
// anything else (another version, a torn entry, an unknown tag) none.
TEST(Access, TheFoldersAclIsReadFromItsAttribute)
{
    const auto entry = [](quint16 tag, quint16 perms, quint32 id) {
        QByteArray b;
        for (int i = 0; i < 2; ++i)
            b += char(tag >> (8 * i) & 0xff);
        for (int i = 0; i < 2; ++i)
            b += char(perms >> (8 * i) & 0xff);
        for (int i = 0; i < 4; ++i)
            b += char(id >> (8 * i) & 0xff);
        return b;
    };
    const QByteArray version2("\x02\x00\x00\x00", 4);
    const QByteArray named = version2 + entry(0x01, 7, 0xffffffff) + entry(0x02, 6, 70000) + entry(0x04, 5, 0xffffffff)
                           + entry(0x08, 3, 60) + entry(0x10, 7, 0xffffffff) + entry(0x20, 4, 0xffffffff);
    const std::vector<AclEntry> acl = aclFromAttribute(named);
    ASSERT_EQ(acl.size(), 6u);
    using Tag = AclEntry::Tag;
    const Tag tags[] = {Tag::Owner, Tag::User, Tag::OwningGroup, Tag::Group, Tag::Mask, Tag::Other};
    const int perms[] = {7, 6, 5, 3, 7, 4};
    const qint64 ids[] = {-1, 70000, -1, 60, -1, -1};
    for (size_t i = 0; i < acl.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(acl[i].tag, tags[i]);
        EXPECT_EQ(acl[i].perms, perms[i]);
        EXPECT_EQ(acl[i].id, ids[i]);
    }
    const QByteArray version1("\x01\x00\x00\x00", 4);
    for (const QByteArray& bad :
         {QByteArray(), version2.left(3), version1 + entry(0x01, 7, 0), named.chopped(1), version2 + entry(0x40, 7, 0)})
        EXPECT_TRUE(aclFromAttribute(bad).empty()) << bad.toHex().toStdString();
    EXPECT_TRUE(aclFromAttribute(version2).empty()) << "no entries";
}
