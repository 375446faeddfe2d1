/*
 * Judges identification attempts against the program-wide state in modOrvan: a typed name is
 * compared with the accepted-name list without regard to case, a chosen picture index is compared
 * with the answer letter's index, and both routes count the attempt, capped at 98, and reset
 * CurrentItem to 1. The structure-choice line is turned into an answer index and a list of shipped
 * picture files. A resignation is checked against the revealed items, the allowed kinds of
 * information and the attempt counts, and is refused while anything is listed as missing.
 */
#include "mainwindow/identify.h"

#include "core/modorvan.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/resources.h"

namespace orv {

void countAttempt(int& counter)
{
    // A counter at 98 stays at 98.
    if (counter < kMaxAttemptCount)
        ++counter;
}

NameKey nameKeyAction(int code)
{
    if (code == 13)
        return NameKey::Test;
    // ASCII codes: Ctrl+C, Ctrl+V and Ctrl+X (3, 22, 24), Backspace, space, apostrophe and
    // parentheses, + , - ., digits, A–Z with [, ], and a–z.
    const bool passed = code == 3 || code == 22 || code == 24 || code == 8 || code == 32 || (code >= 39 && code <= 41)
                     || (code >= 43 && code <= 46) || (code >= 48 && code <= 57) || (code >= 65 && code <= 91)
                     || code == 93 || (code >= 97 && code <= 122);
    return passed ? NameKey::Pass : NameKey::Discard;
}

int nameListExtraHeight(Boolean offerNameList, int currentUnknown)
{
    if (!isTrue(offerNameList))
        return 0;
    return currentUnknown > 20 ? 1200 : 600;
}

bool nameIsAccepted(const QString& entry)
{
    const auto& m = modOrvan;
    const QString typed = entry.toUpper();
    bool found = false;
    // Index 0 is not used, and a NameCount larger than the list is limited by the list's size.
    for (int n = 1; n <= m.NameCount && n < int(m.AcceptedNames.size()); ++n)
        if (m.AcceptedNames[n].toUpper() == typed)
            found = true;
    return found;
}

void testTypedName(const QString& entry)
{
    auto& m = modOrvan;
    if (nameIsAccepted(entry)) {
        m.UnkIdentified = kTrue;
        m.IdentifiedByName = kTrue;
    }
    // The attempt is counted whether or not the name matched.
    countAttempt(m.NameTypingTries);
    m.CurrentItem = 1;
}

StructureChoice parseStructureChoiceLine(const QString& line)
{
    StructureChoice c;
    if (line.isEmpty())
        return c;
    // The letter is folded to upper case: 'A' or 'a' gives 0 and 'C' gives 2. For "Cx1y2z3", the
    // length is 7, so (7-1)/2 = 3 pictures with the codes x1, y2 and z3.
    c.answerPicture = line.left(1).toUpper().at(0).unicode() - 65;
    c.pictureCount = std::min(CInt((line.size() - 1) / 2.0), 6);
    for (int k = 0; k < c.pictureCount; ++k)
        c.pictureFiles << shippedFile(QStringLiteral("gifs/ovst") + line.mid(2 * k + 1, 2) + QStringLiteral(".gif"));
    return c;
}

void chooseStructure(int selected, int answerPicture)
{
    auto& m = modOrvan;
    countAttempt(m.StructChooseTries);
    if (selected == answerPicture) {
        m.UnkIdentified = kTrue;
        m.IdentifiedByChoosing = kTrue;
    }
    m.CurrentItem = 1;
}

QString structurePictureFailureText(const QString& path)
{
    return QStringLiteral("Error loading file ") + plainName(path) + vbCrLf + vbCrLf
         + QStringLiteral("Identification by choosing a structure is not possible for this unknown. "
                          "You will have to type a name.");
}

namespace {

int countRevealed(int first, int last)
{
    int n = 0;
    // Both ends of the range are included.
    for (int k = first; k <= last; ++k)
        if (isTrue(modOrvan.ItemsRevealed[k]))
            ++n;
    return n;
}

} // namespace

ResignationVerdict judgeResignation()
{
    auto& m = modOrvan;
    // Items 5–8 pair in order with the four allowed flags, so an unseen spectrum is listed only if
    // it may be revealed at all.
    const bool revealed5to8[4] = {isTrue(m.ItemsRevealed[5]), isTrue(m.ItemsRevealed[6]), isTrue(m.ItemsRevealed[7]),
                                  isTrue(m.ItemsRevealed[8])};
    const Boolean allowed[4] = {m.CmrAllowed, m.IrAllowed, m.MsAllowed, m.PmrAllowed};
    QString text;
    // The shared TextBuffer is overwritten with the list of unseen spectra.
    m.TextBuffer.clear();
    for (int i = 0; i < 4; ++i)
        if (!revealed5to8[i] && isTrue(allowed[i]))
            m.TextBuffer += QStringLiteral("        ") + LoadResString(itemNameResource(5 + i)) + vbCrLf;
    const bool spectrumUnseen = !m.TextBuffer.isEmpty();
    const bool anySpectrum = isTrue(m.AnySpectrumAllowed);
    if (spectrumUnseen)
        text = QStringLiteral("You have not looked at the following spectra:") + vbCrLf + m.TextBuffer + vbCrLf;

    const QString para = vbCrLf + vbCrLf;
    // Boiling and melting points are asked for only when both items 2 and 3 are unrevealed and
    // spectra are either not allowed or some allowed spectrum is still unseen.
    if (isTrue(m.BpMpAllowed) && (spectrumUnseen || !anySpectrum) && !isTrue(m.ItemsRevealed[2])
        && !isTrue(m.ItemsRevealed[3]))
        text += QStringLiteral("You have obtained neither a boiling nor melting point.") + para;

    if (isTrue(m.TestsAllowed)) {
        const int n = countRevealed(13, 31);
        const int enough = anySpectrum ? 2 : 4;
        // Tests are items 13–31. With spectra allowed and all of them seen, no test count is
        // required. Without spectra, 3 revealed tests give "Only 3 chemical tests have been
        // revealed.".
        if ((!anySpectrum || spectrumUnseen) && n < enough) {
            if (n == 0)
                text += QStringLiteral("No chemical tests have been revealed.") + para;
            else if (n == 1)
                text += QStringLiteral("Only 1 chemical test has been revealed.") + para;
            else
                text += QStringLiteral("Only ") + QString::number(n)
                      + QStringLiteral(" chemical tests have been revealed.") + para;
        }
    }

    // Derivatives are items 35–54; those counted as unsuitable do not count.
    if (isTrue(m.DerivsAllowed) && !anySpectrum && countRevealed(35, 54) - m.UnsuitableDerivs == 0)
        text += QStringLiteral("No derivatives have been obtained.") + para;

    if (isTrue(m.UnknownHelpAllowed) && !isTrue(m.ItemHelpShown[0]))
        text += QStringLiteral("You have not yet used the menu item \"Help with this unknown\".") + para;

    // Fewer than three attempts add a line, and that line has no paragraph break after it.
    const int attempts = m.NameTypingTries + m.StructChooseTries + m.StructGiveTries;
    if (attempts == 0)
        text += QStringLiteral("You have not made any attempts at identifying the compound.");
    else if (attempts == 1)
        text += QStringLiteral("You have only made 1 attempt at identifying the compound.");
    else if (attempts == 2)
        text += QStringLiteral("You have only made 2 attempts at identifying the compound.");

    ResignationVerdict v;
    // Any complaint at all refuses the resignation.
    if (!text.isEmpty()) {
        v.text = QStringLiteral("Try a bit harder.") + para + text;
        return v;
    }
    v.accepted = true;
    v.text = QStringLiteral("A lot of information has been revealed to you.") + para
           + QStringLiteral("This should be sufficient to allow an identification. Perhaps some revision is required?");
    return v;
}

void acceptResignation()
{
    auto& m = modOrvan;
    m.UnkIdentified = kTrue;
    m.ShowReportAfterResign = kTrue;
    // The unknown is recorded as unsaved, so the next save check writes it.
    m.DataSaved = kFalse;
}

} // namespace orv
