/*
 * Starts the setup program: sets its name, look and widget services, clears stale program
 * temporaries, registers the setup forms and watches for a system end, then runs it and returns
 * its status.
 */
#include "core/userrecord.h"
#include "platform/forms/programlook.h"
#include "platform/forms/systemend.h"
#include "platform/forms/widgetservices.h"
#include "platform/programfolder.h"
#include "setup/forms/registersetup.h"
#include "setup/forms/setupend.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanto setup"));
    orv::useProgramLook();
    orv::installWidgetServices();
    orv::removeStaleProgramTemporaries(orv::isWholeUserFile);
    orv::registerSetupForms();
    orv::watchForSystemEnd(orv::setupSystemEndRoad());
    return orv::runSetupProgram();
}
