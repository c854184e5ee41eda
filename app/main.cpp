#include "app/zestrelapp.h"
#include "app/zlmain.h"

int main(int argc, char* argv[])
{
    ZestrelApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zestrel"));
    QApplication::setApplicationName(QStringLiteral("Zestrel"));
    return Main(QApplication::arguments());
}
