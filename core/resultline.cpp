/*
 * Takes a stored result line apart by fixed positions into ResultFields, and tests whether a line
 * and its session-time field are well formed. Each numeric field is the Basic Val of its slice,
 * clamped before the cast so damaged text cannot overflow. The checks are separate from the
 * reading, which never fails.
 */
#include "core/resultline.h"

#include "platform/basic.h"

#include <algorithm>

namespace orv {

namespace {

// A stored number, kept within what its digits can hold before it becomes a
// whole number (a damaged field such as "1e100" must not overflow the cast).
long stored(const QString& field, double most) { return static_cast<long>(std::clamp(Val(field), -most, most)); }
// Positions are 1-based, so num(line, 3, 2) reads characters 3-4 (index 2, two characters), held
// within -99..99.
int num(const QString& line, int pos, int len) { return static_cast<int>(stored(line.mid(pos - 1, len), 99)); }

bool asciiDigits(QStringView s)
{
    // Only '0'..'9' pass, so a sign, blank or dot fails; an empty view passes.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

ResultFields resultFields(const QString& line, const QString& sessionTime)
{
    ResultFields f;
    f.physProps = num(line, 1, 1);
    f.spectra = num(line, 2, 1);
    f.tests = num(line, 3, 2);
    f.derivatives = num(line, 5, 2);
    f.unknownHelp = line.mid(6, 1) != QLatin1String("0");
    f.helpItems = num(line, 8, 2);
    f.precluded = num(line, 10, 2);
    f.unsuitable = num(line, 12, 2);
    f.method = line.size() >= 14 ? line.at(13) : QChar(u'0');
    f.typingTries = num(line, 15, 2);
    f.choosingTries = num(line, 17, 2);
    f.givingTries = num(line, 19, 2);
    f.name = line.mid(kResultDigits);
    f.sessions = static_cast<int>(stored(sessionTime.left(3), 999));
    f.minutes = stored(sessionTime.mid(3), 999999999);
    return f;
}

bool hasResultDigits(const QString& line)
{
    return line.size() >= kResultDigits && asciiDigits(QStringView(line).left(kResultDigits));
}

// The length runs from 3 to 12: three session digits plus at most nine for the minutes.
bool isSessionTimeField(const QString& field) { return field.size() >= 3 && field.size() <= 12 && asciiDigits(field); }

bool isWellFormedResult(const QString& line, const QString& sessionTime)
{
    return hasResultDigits(line) && isSessionTimeField(sessionTime);
}

} // namespace orv
