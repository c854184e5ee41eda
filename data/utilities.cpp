/*
 * Input checks for number and figure boxes, quote undoubling, a case-blind file test and the
 * start-up check for required files. The box overloads pass the box's text, or an empty string for
 * a null box, to the text versions, so a null box passes as empty. fileExists resolves a relative
 * path against the current folder, which checkRequiredFiles sets to the program folder.
 */
#include "data/utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

#include "data/globals.h"
#include "data/valuerules.h"
#include "platform/files.h"
#include "platform/msgbox.h"

bool isNumericOrEmpty(const QString& text, bool doBeep)
{
    // Empty text passes; only text that readNumber refuses fails, and the beep is the only sign of
    // it given here.
    if (text.isEmpty() || readNumber(text))
        return true;
    if (doBeep)
        beep();
    return false;
}

bool isNumericOrEmpty(const QLineEdit* box, bool doBeep)
{
    return isNumericOrEmpty(box ? box->text() : QString(), doBeep);
}

bool isFigureOrEmpty(const QString& text, bool doBeep)
{
    if (text.isEmpty() || valuerule::readFigure(text))
        return true;
    if (doBeep)
        beep();
    return false;
}

bool isFigureOrEmpty(const QLineEdit* box, bool doBeep)
{
    return isFigureOrEmpty(box ? box->text() : QString(), doBeep);
}

QString undoubleQuotes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // For it''s, the loop skips the first quote of the pair and copies the second, giving
        // it's; three quotes in a row give two.
        if ((c == u'\'' || c == u'"') && i + 1 < text.size() && text.at(i + 1) == c)
            ++i;   // keep the second of the pair
        out += text.at(i);
    }
    // Only plain spaces are trimmed, and only after undoubling; tabs and other blanks stay.
    qsizetype b = 0, e = out.size();
    while (b < e && out.at(b) == u' ')
        ++b;
    while (e > b && out.at(e - 1) == u' ')
        --e;
    return out.mid(b, e - b);
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo given(QDir::current(), path);
    const QString folder = given.absolutePath();
    // Only the file name goes through resolveFile; the folder comes from the given path made
    // absolute.
    const QFileInfo found(resolveFile(folder, given.fileName()));
    return found.exists() && found.isFile() && !found.isHidden();
}

bool checkRequiredFiles()
{
    static const char* const kRequired[] = {"vidur.mdb", "EULA.dat", "default.jpg", "logo.jpg"};
    // The connection, the log and the backups name their files relative to here.
    QDir::setCurrent(gsAppPath);
    QStringList missing;
    for (const char* name : kRequired)
        if (!fileExistsNoCase(gsAppPath, QLatin1String(name)))
            missing << QLatin1String(name);
    if (missing.isEmpty())
        return true;

    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("One or more files required for Zestrel to run properly is missing:") + crlf + crlf;
    for (const QString& name : missing)
        text += QStringLiteral("   ") + name + crlf;
    text += crlf + QStringLiteral("This is most likely caused by an improper installation, or running") + crlf
          + QStringLiteral("Zestrel from a different location then the installed path.");
    msgBox(text, vbExclamation | vbOKOnly, QStringLiteral("File(s) Missing"));
    return false;
}
