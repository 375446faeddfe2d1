#pragma once
// A finished unknown's stored result line taken apart: the summary window,
// its printout and ovallocate --show all read it here.
//
// The line is 20 digits followed by the compound's first accepted name (the
// layout mainwindow/progressreport.h writes); the row's second column is the
// session number in three digits followed by the minutes.
#include <QString>

namespace orv {

// One stored result line taken apart (fields by position, read as numbers).
// A counter includes the successful try of the method that identified the
// unknown, and is held at 9 or 99 when it went past its field.
struct ResultFields {
    // clang-format off
    int physProps = 0;          // P, position 1
    int spectra = 0;            // S, position 2
    int tests = 0;              // T, positions 3-4
    int derivatives = 0;        // D, positions 5-6
    bool unknownHelp = false;   // position 7 not "0"
    int helpItems = 0;          // H, positions 8-9
    int precluded = 0;          // R, positions 10-11
    int unsuitable = 0;         // U, positions 12-13
    QChar method = u'0';        // M, position 14
    int typingTries = 0, choosingTries = 0, givingTries = 0; // 15-16, 17-18, 19-20
    QString name;               // from position 21
    int sessions = 0;           // column 2: first three characters
    long minutes = 0;           // column 2: the rest
    // clang-format on
};
// Never fails: a damaged field reads as the Basic Val of its characters, kept
// within what its digits can hold (99 for a counter, 999 sessions, nine digits
// of minutes, the same bounds below zero); a missing field reads as 0 (the
// method as '0').
ResultFields resultFields(const QString& resultLine, const QString& sessionTime);

// The digits a result line begins with, before the name.
inline constexpr qsizetype kResultDigits = 20;
// The line begins with kResultDigits ASCII digits.
bool hasResultDigits(const QString& resultLine);
// Three digits of session, then at most nine of minutes (so both fit an int),
// all ASCII.
bool isSessionTimeField(const QString& sessionTime);
// True when the row is one the user file's reader takes: both of the above.
// Only then do the fields read the characters as they were written.
bool isWellFormedResult(const QString& resultLine, const QString& sessionTime);

} // namespace orv
