#include "app/zestrelapp.h"
#include "app/zlmain.h"

#include <csignal>

int main(int argc, char* argv[])
{
    // A write past the user's file-size limit then fails with its error,
    // which the program names as a full disk, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    ZestrelApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zestrel"));
    QApplication::setApplicationName(QStringLiteral("Zestrel"));
    return Main(QApplication::arguments());
}
