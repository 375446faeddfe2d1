/*
 * Turns an instructor's command line into either a new user file or a plain account of an existing
 * one. parseAllocationArguments picks the action. For Allocate, allocateUserFile normalises the
 * list with allocationList, checks the name, password, folder and each unknown's data file, then
 * writes the record exclusively. For Show, describeUserFile parses the file and renders each
 * finished unknown with describeResult. allocationNotFollowedWarning reads orvanto.ini as it
 * stands to tell whether the student program will follow the list; every unknown list here travels
 * as concatenated two-digit pairs, such as "051233".
 */
#include "core/allocation.h"

#include "core/configcodec.h"
#include "core/coreservices.h"
#include "core/folderverdict.h"
#include "core/modorvan.h"
#include "core/resultline.h"
#include "core/unknownfile.h"
#include "core/userrecord.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <set>

namespace orv {

namespace {

// Empty when every unknown of the list can be read by the student program,
// else why not: a student sent to a file that is not there could not go on.
QString unreadableUnknowns(const QString& list)
{
    // The check works through the program-wide state: ProgramPath is set first so the data files
    // are looked for in the program folder, and CurrentUnknown is set before each try.
    auto& m = modOrvan;
    m.ProgramPath = programFolder();
    // Steps over two-digit pairs: "051233" checks 5, then 12, then 33, and a lone last character
    // is ignored. The first unknown that cannot be read ends the loop, so the unknowns after it
    // are not checked.
    for (int i = 0; i + 1 < list.size(); i += 2) {
        m.CurrentUnknown = list.mid(i, 2).toInt();
        // On failure the message quotes FilePathBuffer from the state as it stands after the try.
        if (!TryReadUnknownFile())
            return QStringLiteral("unknown %1 cannot be allocated: its data file %2 is missing or cannot be read")
                .arg(m.CurrentUnknown)
                .arg(m.FilePathBuffer);
    }
    return {};
}

// Picks the singular only for exactly one: counted(1, "minute", "minutes") gives "1 minute", and a
// count of 0 gives "0 minutes".
QString counted(long n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

// Any method character other than 0 to 3 is still worded, with its value shown, rather than
// refused.
QString methodWords(QChar method)
{
    switch (method.unicode()) {
    case u'0': return QStringLiteral("resigned, not identified");
    case u'1': return QStringLiteral("identified by typing the name");
    case u'2': return QStringLiteral("identified by choosing the structure");
    case u'3': return QStringLiteral("identified by building the structure");
    default: return QStringLiteral("ended in a way this program does not know (method %1)").arg(method);
    }
}

// Splits a pair string for display: "0512" gives "05 12", an empty string gives "none", and a lone
// last character is dropped.
QString listed(const QString& pairs)
{
    QStringList out;
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        out << pairs.mid(i, 2);
    return out.isEmpty() ? QStringLiteral("none") : out.join(u' ');
}

} // namespace

QString allocationNotFollowedWarning(const QString& programPath)
{
    const QString path = programPath + QStringLiteral("/orvanto.ini");
    const QString shown = QDir::toNativeSeparators(path);
    const ConfigFileRead read = readConfigFileAsIs(path);
    // Without a usable file the default settings decide, since those are what the student program
    // will write or work with; only a False ProgramChoosesUnknowns returns no warning.
    if (!isTrue((read.usable ? read.settings : defaultConfigSettings()).ProgramChoosesUnknowns))
        return {};
    QString why;
    QString first; // what the instructor does before choosing the setting in ovsetup
    // The branches follow readConfigFileAsIs: usable, a read that failed with the file not seen
    // absent, a file read but with fewer than four lines, and absent from a searchable folder.
    if (read.usable) {
        why = QStringLiteral("%1 has Orvanto choose the unknowns").arg(shown);
    } else if (!read.readError.isEmpty()) {
        why = QStringLiteral("%1 cannot be read here (%2); a student program that cannot read it either works with "
                             "the default settings, in which Orvanto chooses the unknowns")
                  .arg(shown, read.readError);
        first = QStringLiteral("make the file readable, then ");
    } else if (!read.absent) {
        why = QStringLiteral("%1 is not a usable settings file; the student program will write the default settings "
                             "over it, in which Orvanto chooses the unknowns")
                  .arg(shown);
    } else {
        why = QStringLiteral("there is no orvanto.ini in %1; the student program will create it with the default "
                             "settings, in which Orvanto chooses the unknowns")
                  .arg(QDir::toNativeSeparators(programPath));
        first = QStringLiteral("write the settings file first (orv_defaultconfig, or one start of orvantos), then ");
    }
    return why
         + QStringLiteral(", so the student program will not follow this allocation list: the student starts on the "
                          "first unknown listed, and Orvanto chooses each unknown after it. To have the list "
                          "followed, ")
         + first + QStringLiteral("choose \"By instructor\" on the Unk Allocation tab of ovsetup and Save.");
}

// Anything that fits neither form returns a default request, whose action is Usage. --show must
// come with exactly one path. Otherwise options may come in any order, and a repeated --unknowns
// or --password replaces the earlier value. An option without a value, an unknown option or a
// second bare argument gives Usage.
AllocationRequest parseAllocationArguments(const QStringList& args)
{
    AllocationRequest r;
    if (args.size() == 2 && args[0] == QLatin1String("--show")) {
        r.action = AllocationRequest::Action::Show;
        r.path = args[1];
        return r;
    }
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--unknowns") && i + 1 < args.size())
            r.unknowns = args[++i];
        else if (args[i] == QLatin1String("--password") && i + 1 < args.size()) {
            r.password = args[++i];
            r.withPassword = true;
        } else if (!args[i].startsWith(QLatin1String("--")) && r.path.isEmpty())
            r.path = args[i];
        else
            return {};
    }
    // An empty value given to --unknowns also ends here as Usage.
    if (r.unknowns.isEmpty() || r.path.isEmpty())
        return {};
    r.action = AllocationRequest::Action::Allocate;
    return r;
}

QString allocationUsage()
{
    return QStringLiteral("usage: ovallocate --unknowns 05,12,33 [--password PW] FILE.ovg\n"
                          "       ovallocate --show FILE.ovg");
}

// Each comma-separated part must trim to one or two characters that read as 1..99. For example, "
// 5, 12 ,33" gives "051233", "5,,7" fails on the empty part, and "5,05" fails as listed twice. An
// empty text fails as well, so an empty result always comes with error set.
QString allocationList(const QString& text, QString& error)
{
    QString list;
    std::set<int> seen;
    for (const QString& part : text.split(u',')) {
        const QString p = part.trimmed();
        bool ok = p.size() >= 1 && p.size() <= 2;
        const int n = ok ? p.toInt(&ok) : 0;
        if (!ok || n < 1 || n > 99) {
            error = QStringLiteral("\"%1\" is not an unknown number from 1 to 99").arg(p);
            return {};
        }
        if (!seen.insert(n).second) {
            error = QStringLiteral("unknown %1 is listed twice").arg(n);
            return {};
        }
        // Zero-padded so every unknown takes exactly two characters and the list can be read back
        // in pairs.
        list += QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return list;
}

QString allocateUserFile(const AllocationRequest& request, QString* warning)
{
    const QString& path = request.path;
    if (!path.endsWith(QLatin1String(".ovg")))
        return QStringLiteral("%1: the student program opens only files ending in .ovg").arg(path);
    QString error;
    const QString list = allocationList(request.unknowns, error);
    // allocationList returns empty only after setting error, so the message returned here is never
    // empty.
    if (list.isEmpty())
        return error;
    if (request.withPassword && !isStorablePassword(request.password))
        return QStringLiteral("the password must be 6 to 20 characters, letters, digits, blanks or "
                              "other printable ASCII characters");
    const QString exists =
        QStringLiteral("%1 already exists and has been left as it is; remove it first to allocate anew").arg(path);
    // Only an early answer: createFileExclusive below still refuses a file that appears in the
    // meantime, with the same message.
    if (QFile::exists(path))
        return exists;
    // Only End stops the allocation; the other verdicts concern orvanto.ini, which making a user
    // file does not need.
    if (const FolderVerdict folder = programFolderVerdict(programFolder(), FolderReader::Allocation);
        folder.road == FolderVerdict::End)
        return folder.message;
    // Coming after the folder check, a program folder that cannot be reached is reported as such,
    // not as a missing data file.
    if (QString why = unreadableUnknowns(list); !why.isEmpty())
        return why;
    UserRecord r;
    // The first pair becomes the current unknown and the rest wait in order: "051233" starts on 5
    // with "1233" allocated.
    r.progress.CurrentUnknown = list.left(2).toInt();
    r.allocatedUnknowns = list.mid(2);
    // Without --password an empty QString is passed as the password.
    const QByteArray line = userFileLine(r, request.withPassword ? request.password : QString(), GetRandomNum);
    const WriteResult made = createFileExclusive(path, line + "\r\n");
    // Written and WrittenNotSynced both count as success. Exists means the file appeared since the
    // check above and is left alone. Changed and Failed report that nothing was written.
    switch (made.result) {
    case WriteResult::Written: break;
    case WriteResult::WrittenNotSynced:
        if (warning)
            *warning = QStringLiteral("%1 has been written, but its folder could not be synced (%2): a power cut now "
                                      "could still lose it")
                           .arg(path, made.reason);
        break;
    case WriteResult::Exists: return exists;
    case WriteResult::Changed:
    case WriteResult::Failed: return QStringLiteral("cannot write %1: %2; nothing was written").arg(path, made.reason);
    }
    return {};
}

// A row that fails isWellFormedResult is shown raw instead of parsed, so every stored row still
// gets a line.
QString describeResult(const QString& unknown, const UnkResultRow& row)
{
    if (!isWellFormedResult(row.resultLine, row.sessionTime))
        return QStringLiteral("  %1: stored as \"%2\" (session and minutes \"%3\")\n")
            .arg(unknown, row.resultLine, row.sessionTime);
    const ResultFields f = resultFields(row.resultLine, row.sessionTime);
    const QString indent(6, u' ');
    QString text;
    QTextStream out(&text);
    out << "  " << unknown << ": \"" << f.name << "\", " << methodWords(f.method) << "; "
        << counted(f.minutes, "minute", "minutes") << " over " << counted(f.sessions, "session", "sessions") << '\n';
    out << indent << "revealed: spectra " << f.spectra << ", other physical properties " << f.physProps
        << ", chemical tests " << f.tests << ", derivatives " << std::max(0, f.derivatives - f.unsuitable) << '\n';
    out << indent << "help with identifying the compound: " << (f.unknownHelp ? "yes" : "no")
        << "; items whose help was shown: " << f.helpItems << '\n';
    out << indent << "tries: naming " << f.typingTries << ", choosing the structure " << f.choosingTries
        << ", building the structure " << f.givingTries << ", precluded items " << f.precluded
        << ", unsuitable derivatives " << f.unsuitable << '\n';
    // Flushed so that everything streamed has reached text before it is returned.
    out.flush();
    return text;
}

// Reads the file, parses it, then writes one labelled line per field; a failure at either of the
// first two steps sets error and returns empty.
QString describeUserFile(const QString& path, QString& error)
{
    const auto lines = readFileLines(path);
    if (!lines) {
        error = QStringLiteral("cannot read %1: %2").arg(path, lines.reason);
        return {};
    }
    const UserFileContents c = parseUserFile(*lines);
    if (!c.ok()) {
        error = QStringLiteral("%1 is not a usable user file: %2").arg(path, c.error);
        return {};
    }
    const UserRecord& r = c.record;
    const UnknownProgress& p = r.progress;
    QStringList revealed;
    // Items are counted from 1 to kLastItem; index 0 of ItemsRevealed is not looked at.
    for (int k = 1; k <= kLastItem; ++k)
        if (isTrue(p.ItemsRevealed[k]))
            revealed << QString::number(k);

    QString text;
    QTextStream out(&text);
    out << "File: " << path << (c.olderFormat ? " (older multi-line format)" : "") << '\n';
    out << "Allocation list: " << listed(r.allocatedUnknowns) << '\n';
    // A current unknown of 0 is shown as all done.
    out << "Current unknown: "
        << (p.CurrentUnknown == 0 ? QStringLiteral("none (all done)") : QString::number(p.CurrentUnknown)) << '\n';
    out << "Items revealed: " << revealed.size();
    if (!revealed.isEmpty())
        out << " (items " << revealed.join(QStringLiteral(", ")) << ')';
    out << '\n';
    out << "Tries: precluded items " << p.PrecludedTries << ", naming " << p.NameTypingTries
        << ", choosing the structure " << p.StructChooseTries << ", building the structure " << p.StructGiveTries
        << '\n';
    out << "Session: " << r.session << '\n';
    out << "Minutes: " << r.minutes << '\n';
    out << "Completed unknowns: " << listed(r.completedUnknowns) << '\n';
    // Pairs results with completedUnknowns by position: result i is labelled with characters 2i
    // and 2i+1 of that string.
    for (size_t i = 0; i < r.results.size(); ++i)
        out << describeResult(r.completedUnknowns.mid(static_cast<qsizetype>(2 * i), 2), r.results[i]);
    // Only whether a password is stored is shown, never its text.
    out << "Password: " << (c.password.isEmpty() ? "none" : "set") << '\n';
    out.flush();
    return text;
}

} // namespace orv
