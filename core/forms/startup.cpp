/*
 * Joins the arguments into one absolute user-file path, records it and creates the start window.
 * If that window refused a second copy or ended while loading, it is unloaded and the process
 * returns 0 without entering Qt's event loop.
 */
#include "core/forms/startup.h"

#include "core/forms/frmInitial.h"
#include "platform/forms/formregistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

namespace orv {

bool startStudentProgram(const QString& commandLine)
{
    setStudentCommandLine(commandLine);
    auto* w = forms::instance<frmInitial>();
    if (w->refusedSecondCopy() || w->endedAtLoad()) {
        forms::unload(w);
        return false;
    }
    forms::showModeless(w);
    return true;
}

QString commandLineOf(const QStringList& args)
{
    const QString line = args.join(u' ');
    // No arguments give an empty path; otherwise the arguments "a" and "b.ovg", run in /work,
    // become "/work/a b.ovg".
    return line.isEmpty() ? line : QFileInfo(line).absoluteFilePath();
}

int runStudentProgram(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!startStudentProgram(commandLineOf(args)))
        return 0;
    return QApplication::exec();
}

} // namespace orv
