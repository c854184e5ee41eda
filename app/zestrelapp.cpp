/*
 * Keeps exceptions out of the event loop: notify hands each delivery to guardEvent. DataError is
 * tried first so its message is worded from its code, any other std::exception from its text, and
 * anything else gets generic words. Each caught failure becomes one exclamation box and a false
 * return.
 */
#include "app/zestrelapp.h"

#include "data/errors.h"
#include "data/recordset.h"
#include "platform/msgbox.h"

#include <exception>

namespace {

void reportUnhandled(const QString& words)
{
    msgBox(QStringLiteral("The last action could not be completed.\r\r") + words, vbExclamation | vbOKOnly,
           QStringLiteral("Zestrel Error"));
}

} // namespace

bool guardEvent(const std::function<bool()>& handle)
{
    // The engine's text goes to the log; the message says what it means.
    const QString context = QStringLiteral("Unhandled error:");
    try {
        return handle();
    } catch (const DataError& e) {
        reportUnhandled(errorText(e.code(), failureInWords(context, e)));
    } catch (const std::exception& e) {
        reportUnhandled(failureInWords(context, e));
    } catch (...) {
        // With nothing to describe, the log line is written here, and the message takes the
        // generic words for code 0.
        logFailure(context, QStringLiteral("Unknown error."));
        reportUnhandled(failureWords(0, QString()));
    }
    return false;
}

bool ZestrelApplication::notify(QObject* receiver, QEvent* event)
{
    return guardEvent([&] { return QApplication::notify(receiver, event); });
}
