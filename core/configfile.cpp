#include "core/configfile.h"

#include "core/programversion.h"

#include "core/configcodec.h"
#include "core/coreservices.h"
#include "core/folderverdict.h"
#include "core/modorvan.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"

#include <QDir>

namespace orv {

namespace {

QString configPath() { return modOrvan.ProgramPath + QStringLiteral("/orvanto.ini"); }

void tellInstructor(const QString& firstLine)
{
    MsgBox(firstLine + vbCrLf + QStringLiteral("Use ovsetup to inspect/change."), MsgButtons::OkOnly,
           MsgIcon::Information);
}

} // namespace

void SetConfigDefaults()
{
    // SoundOn is left alone: a recreated file does not switch the sound on.
    applyConfigSettings(defaultConfigSettings(), modOrvan);
}

QByteArray studentConfigFileBytes(const ConfigSettings& s)
{
    return configFileBytes(configWriterLine(QStringLiteral("Orvanto"), kVersionMajor, kVersionMinor, kVersionRevision),
                           encodeConfigDataLine(s, GetRandomNum));
}

bool WriteConfigFile()
{
    // A link in the program folder is the instructor's own: followed.
    const WriteResult w = writeFileAtomic(configPath(), studentConfigFileBytes(configSettingsOf(modOrvan)),
                                          ReplaceOnly{std::nullopt, true});
    // Not synced, the file holds the settings the program goes on with; a
    // power cut that loses it only has the next start write them again.
    if (w.written())
        return true;
    // The reason stands on a line of its own, after the path it concerns.
    MsgBox(QStringLiteral("Error writing file orvanto.ini. Orvanto now ends. ") + vbCrLf
               + QDir::toNativeSeparators(configPath()) + QStringLiteral(": ") + w.reason,
           MsgButtons::OkOnly, MsgIcon::Critical);
    EndProgram();
    return false;
}

namespace {

bool createWithDefaults()
{
    SetConfigDefaults();
    if (!WriteConfigFile())
        return false;
    tellInstructor(QStringLiteral("Orvanto.ini needed to be created."));
    return true;
}

} // namespace

bool ReadConfigFile()
{
    auto& m = modOrvan;
    const FolderVerdict verdict = programFolderVerdict(m.ProgramPath, FolderReader::Student);
    switch (verdict.road) {
    case FolderVerdict::End:
        // Nobody can be signed in without the folder: nothing is written.
        MsgBox(verdict.message, MsgButtons::OkOnly, MsgIcon::Critical);
        EndProgram();
        return false;
    case FolderVerdict::DefaultsThisTime:
        // The instructor's file is there but not for this account (or not a
        // file at all): writing defaults over it would lose its settings.
        SetConfigDefaults();
        MsgBox(verdict.message, MsgButtons::OkOnly, MsgIcon::Exclamation);
        return true;
    case FolderVerdict::WriteDefaults: return createWithDefaults();
    case FolderVerdict::ReadSettings: break;
    }
    const ConfigFileRead read = readConfigFileAsIs(configPath());
    if (!read.readError.isEmpty()) {
        // It changed since it was looked at: never written over.
        SetConfigDefaults();
        MsgBox(settingsUnreadableText(configPath(), read.readError), MsgButtons::OkOnly, MsgIcon::Exclamation);
        return true;
    }
    if (!read.usable)
        return createWithDefaults(); // a damaged file is repaired, one that went is made again
    m.TextBuffer = fromBytes(read.dataLine);
    applyConfigSettings(read.settings, m);
    m.SoundOn = m.SoundAllowed;
    if (read.numberReplaced) {
        if (!WriteConfigFile())
            return false;
        tellInstructor(QStringLiteral("Orvanto.ini needed to be changed."));
    }
    return true;
}

} // namespace orv
