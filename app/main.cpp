#include "app/zlmain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zestrel"));
    QApplication::setApplicationName(QStringLiteral("Zestrel"));
    return Main(QApplication::arguments());
}
