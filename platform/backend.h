#pragma once
// The platform's pluggable side. The real backend shows Qt dialogs; tests
// install a ScriptedBackend that answers from queues and records what was asked.

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>

class QWidget;
class QPrinter;

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    virtual int msgBox(const QString& prompt, int flags, const QString& title) = 0;
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& def, bool* ok) = 0;
    virtual void beep() = 0;
    virtual void showModal(QWidget* window, QWidget* owner) = 0;
    virtual QString openFile(QWidget* parent, const QString& title, const QString& fileName, const QString& filter) = 0;
    // `filterIndex`, when given: the filter offered first (1-based), then the one the user picked.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& fileName, const QString& filter,
                             int* filterIndex) = 0;
    virtual bool font(QWidget* parent, QFont& font, const QString& title) = 0;
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
    virtual QString getSetting(const QString& section, const QString& key, const QString& def) = 0;
    virtual void saveSetting(const QString& section, const QString& key, const QString& value) = 0;
    virtual bool shellOpen(const QString& url) = 0;
    virtual bool startProgram(const QString& program, const QStringList& args) = 0;
    // See copyFile in platform/filecopy.h.
    virtual bool copyFile(const QString& source, const QString& target, int* osError, QString* error) = 0;
    // See changeOwner in platform/filecopy.h.
    virtual bool changeOwner(const QString& path, int owner, int group, int* osError) = 0;
};

PlatformBackend& platform();
// Installs a backend (not owned); nullptr restores the real one.
void setPlatformBackend(PlatformBackend* backend);

// One message box as shown.
struct ShownMessage {
    QString prompt;
    int flags = 0;
    QString title;
    // What Enter or Space would have answered.
    int defaultAnswer() const;
};

class ScriptedBackend : public PlatformBackend {
public:
    ScriptedBackend();
    ~ScriptedBackend() override;

    // Answers given in order; when empty, a box answers with its first button
    // (OK, Yes, Abort or Retry) and an input box is cancelled. kEnter answers
    // as Enter pressed as the box appears: with its default button.
    static constexpr int kEnter = -1;
    std::deque<int> msgAnswers;
    // Each message box is shown as a real modal window over the active one and
    // answered once it has the focus, so the focus moves as it does for the
    // user. A test that needs the box answered unseen turns this off and says why.
    bool showMessageBoxes = true;
    std::deque<QVariant> inputAnswers;     // QString, or invalid = cancel
    std::deque<QString> fileAnswers;       // open and save dialogs; "" = cancel
    std::deque<int> filterAnswers;         // filter picked in save dialogs; empty = the one offered
    std::deque<QFont> fontAnswers;         // empty = cancel
    bool printAnswer = false;
    // When set, answers the print dialog in place of printAnswer and may set up the printer.
    std::function<bool(QPrinter&)> printHandler;
    // Called with each modal window, looked up by its objectName, then "*".
    // The handler fills fields and presses buttons; when the window is still
    // visible afterwards it is closed.
    QHash<QString, std::function<void(QWidget*)>> modalHandlers;

    QVector<ShownMessage> messages;
    QStringList inputPrompts, fileTitles, fileFilters, fontTitles, modalsShown, opened, started;
    QStringList fileStarts;                // the name or folder each open and save dialog started on
    QHash<QString, QString> settings;      // "section/key" -> value
    int beeps = 0;

    int msgBox(const QString& prompt, int flags, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& def, bool* ok) override;
    void beep() override { ++beeps; }
    void showModal(QWidget* window, QWidget* owner) override;
    QString openFile(QWidget*, const QString& title, const QString& fileName, const QString& filter) override;
    QString saveFile(QWidget*, const QString& title, const QString& fileName, const QString&, int* filterIndex) override;
    bool font(QWidget*, QFont& font, const QString& title) override;
    bool print(QWidget*, QPrinter& printer) override { return printHandler ? printHandler(printer) : printAnswer; }
    QString getSetting(const QString& section, const QString& key, const QString& def) override;
    void saveSetting(const QString& section, const QString& key, const QString& value) override;
    bool shellOpen(const QString& url) override { opened << url; return true; }
    bool startProgram(const QString& program, const QStringList&) override { started << program; return true; }
    // A system error number every file copy fails with (ENOSPC: the disk is
    // full), leaving no copy; 0 copies.
    int copyFailure = 0;
    bool copyFile(const QString& source, const QString& target, int* osError, QString* error) override;
    // Refuses, as the system refuses an ordinary user, to give a file to
    // another owner (EPERM); a change of group alone is made.
    bool ordinaryUser = false;
    bool changeOwner(const QString& path, int owner, int group, int* osError) override;
};
