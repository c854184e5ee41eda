#pragma once
// The backend the program runs with: Qt dialogs, QSettings and the desktop shell.

#include "platform/backend.h"

#include <QUrl>

class RealBackend : public PlatformBackend {
public:
    int msgBox(const QString& prompt, int flags, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& def, bool* ok) override;
    void beep() override;
    void showModal(QWidget* window, QWidget* owner) override;
    QString openFile(QWidget* parent, const QString& title, const QString& fileName, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& fileName, const QString& filter,
                     int* filterIndex) override;
    bool font(QWidget* parent, QFont& font, const QString& title) override;
    bool print(QWidget* parent, QPrinter& printer) override;
    QString getSetting(const QString& section, const QString& key, const QString& def) override;
    void saveSetting(const QString& section, const QString& key, const QString& value) override;
    bool shellOpen(const QString& url) override;
    bool startProgram(const QString& program, const QStringList& args) override;
    bool copyFile(const QString& source, const QString& target, int* osError, QString* error) override;
    bool changeOwner(const QString& path, int owner, int group, int* osError) override;
};

// Old-style "Description|*.ext|..." filters as Qt's "Description (*.ext);;...".
// A filter without "|" is returned as it is.
QString qtFileFilter(const QString& filter);
// The address to hand to the desktop, or an invalid URL when its scheme is not
// one we open (http, https, mailto, file).
QUrl shellUrl(const QString& text);
