#include "app/zestrelapp.h"
#include "app/zlmain.h"
#include "platform/clickguard.h"
#include "platform/longtext.h"
#include "platform/waitcursor.h"

#include <csignal>

int main(int argc, char* argv[])
{
    // A write past the user's file-size limit then fails with its error,
    // which the program names as a full disk, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    ZestrelApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zestrel"));
    QApplication::setApplicationName(QStringLiteral("Zestrel"));
    // In every window: long texts shown from their start and whole, and a
    // wait for a data file another program holds shown as it begins, and the
    // rest of a double click acting nowhere but where its first press went.
    showBoxesFromTheStart();
    showCutCellsWhole();
    showWaitCursorOnBusyWaits();
    guardDoubleClicks();
    return Main(QApplication::arguments());
}
