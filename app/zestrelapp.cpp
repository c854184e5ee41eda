#include "app/zestrelapp.h"

#include "data/errors.h"
#include "data/recordset.h"
#include "platform/msgbox.h"

#include <exception>

namespace {

void reportUnhandled(const QString& what)
{
    // The log may be what failed: the message still shows.
    try {
        writeLog(QStringLiteral("Unhandled error: ") + what);
    } catch (...) {
    }
    msgBox(QStringLiteral("The last action could not be completed.\r\r") + what, vbExclamation | vbOKOnly,
           QStringLiteral("Zestrel Error"));
}

} // namespace

bool guardEvent(const std::function<bool()>& handle)
{
    try {
        return handle();
    } catch (const DataError& e) {
        reportUnhandled(errorText(e.code(), e.message()));
    } catch (const std::exception& e) {
        reportUnhandled(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportUnhandled(QStringLiteral("Unknown error."));
    }
    return false;
}

bool ZestrelApplication::notify(QObject* receiver, QEvent* event)
{
    return guardEvent([&] { return QApplication::notify(receiver, event); });
}
