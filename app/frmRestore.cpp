#include "app/frmRestore.h"
#include "ui_frmRestore.h"

#include "app/zlmain.h"
#include "data/backup.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "data/connection.h"
#include "datafile/damagecheck.h"
#include "datafile/upgradechain.h"
#include "platform/filecopy.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

const QString kCr = QStringLiteral("\r");
const QString kDeleteTitle = QStringLiteral("Zestrel - Delete Backup");

// The number at the start of a text, as the old Val() read it (0 when none).
qint64 leadingNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?\\d+"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toLongLong() : 0;
}

// Replaces `target` by `source` in one step, so the target is either the old
// file or the new one, never a partial copy.
bool replaceFile(const QString& source, const QString& target, std::error_code& ec)
{
    std::filesystem::rename(std::filesystem::path(source.toStdWString()),
                            std::filesystem::path(target.toStdWString()), ec);
    return !ec;
}

// The settings table a copy from before the stamps lacks.
void dropSettingsTable(QStringList& parts)
{
    parts.removeIf([](const QString& part) { return part.compare(QLatin1String("ZLInfo"), Qt::CaseInsensitive) == 0; });
}

// The tables and columns the backup lacks for its release, in words; empty
// when it has them all.
QString missingInBackup(const QString& file, const QString& stamp, const QString& context, bool unstamped)
{
    QStringList missing;
    try {
        Connection copy;
        copy.open(file);
        missing = missingForRelease(copy, stamp);
        copy.close();
        if (unstamped)
            dropSettingsTable(missing);
    } catch (const DataError& e) {
        logFailure(context, e.detail());
        return QStringLiteral("The file could not be read: ") + e.message();
    }
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("The file is damaged: it lacks %1, which Zestrel needs.").arg(namesInWords(missing, 5));
}

// A whole copy of a file from before the version stamps, as the upgrade's
// own backup of such a file is: start-up brings it up to this release again.
bool olderThanStamps(const QString& file)
{
    try {
        Connection copy;
        copy.setPath(file);
        const DataFileLook look = lookAtDataFile(copy);
        if (!look.damage.isEmpty() || look.unreadable || look.settingsTable)
            return false;
        // What the stamped releases hold, but the settings table start-up adds.
        copy.open(file);
        QStringList missing = missingForRelease(copy, QStringLiteral("not yet"));
        copy.close();
        dropSettingsTable(missing);
        if (!missing.isEmpty())
            return false;   // some other SQLite file
        const DataFileLook pages = checkDataFilePages(file, PageCheck::Whole);
        return pages.damage.isEmpty() && !pages.unreadable;
    } catch (const DataError&) {
        return false;
    }
}

} // namespace

frmRestore::frmRestore(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmRestore>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    if (!QFontInfo(fixed).fixedPitch())
        fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui->List1->setFont(fixed);
    ui->List1->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(76, QLatin1Char('M'))));

    connect(ui->cmdRestore, &QPushButton::clicked, this, &frmRestore::cmdRestore_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmRestore::cmdDelete_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    QDir::setCurrent(gsAppPath);
    loadBackupList();
}

frmRestore::~frmRestore() = default;

void frmRestore::describeBackupFile(const QString& fileName, QString& date, QString& description)
{
    const QString stem = fileName.left(fileName.size() - 4);
    date = stem.mid(9, 4) + QLatin1Char('-') + stem.mid(13, 2) + QLatin1Char('-') + stem.mid(15, 2);
    const QString tag = stem.mid(17, 2).toUpper();
    const QString rest = stem.mid(19);
    if (stem.size() == 18) {
        description = QStringLiteral("Before Recipe Book Import (#1)");
    } else if (tag == QLatin1String("-A")) {
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        const QString counter = dash < 0 ? rest : rest.left(dash);
        const QString revision = dash < 0 ? QString() : rest.mid(dash + 1);
        description = QStringLiteral("Auto-backup for Release ") + revision + QStringLiteral(" (#") + counter
                    + QLatin1Char(')');
    } else if (tag == QLatin1String("-B")) {
        description = QStringLiteral("Zestrel File Backup (#") + rest + QLatin1Char(')');
    } else if (tag == QLatin1String("-R")) {
        description = QStringLiteral("Before File Restore (#") + rest + QLatin1Char(')');
    } else {
        description = QStringLiteral("Before Recipe Book Import (#") + QString::number(leadingNumber(stem.mid(17)) + 1)
                    + QLatin1Char(')');
    }
}

QString frmRestore::backupRow(const QString& fileName)
{
    QString date, description;
    describeBackupFile(fileName, date, description);
    return date.leftJustified(12, QLatin1Char(' '), true) + description.leftJustified(35, QLatin1Char(' '), true)
         + fileName.leftJustified(25, QLatin1Char(' '));
}

void frmRestore::loadBackupList()
{
    m_count = 0;
    ui->List1->clear();
    // Name filters match without regard to case.
    const QStringList files = QDir(gsAppPath).entryList({QStringLiteral("ZLBACKUP*.mdb")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (name.size() <= 17 || name.toUpper() == QLatin1String("VIDUR.MDB"))
            continue;
        auto* item = new QListWidgetItem(backupRow(name), ui->List1);
        item->setData(Qt::UserRole, name);
        ++m_count;
    }
    // Nothing current until the user picks a backup, told to the view itself:
    // the focus would make the first row current unchosen, and Down could not
    // pick the only one.
    ui->List1->setCurrentIndex(QModelIndex());
}

QString frmRestore::selectedFile() const
{
    const QListWidgetItem* item = ui->List1->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void frmRestore::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The window is modal, so nothing opens while it is up: one look when it
    // first shows is enough (a look on every activation would ask again as
    // soon as the message box closes).
    if (!m_checked) {
        m_checked = true;
        QTimer::singleShot(0, this, &frmRestore::checkOpenSections);
    }
}

void frmRestore::checkOpenSections()
{
    if (m_count == 0) {
        ui->cmdRestore->setEnabled(false);
        return;
    }
    // A window counts while the user has it open, minimised too; one closed
    // counts no more, whether it was deleted or only hidden. A list hides
    // while its editor is open, and the editor counts for it.
    int others = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->objectName().startsWith(QLatin1String("frm"))
            && w->objectName() != QLatin1String("frmMain"))
            ++others;
    if (others > 0) {
        msgBox(QStringLiteral("All open sections must be closed first."), vbInformation | vbOKOnly, windowTitle());
        ui->cmdRestore->setEnabled(false);
    }
}

void frmRestore::cmdDelete_Click()
{
    const QString file = selectedFile();
    if (file.isEmpty()) {
        msgBox(QStringLiteral("Must select a database to delete."), vbInformation | vbOKOnly, kDeleteTitle);
        return;
    }
    QListWidgetItem* item = ui->List1->currentItem();
    const QString description = item->text().mid(12, 35).trimmed();
    if (msgBox(QStringLiteral("Are you sure you wish to delete") + kCr + kCr + description + QLatin1Char('?') + kCr
                   + kCr + QStringLiteral("This operation can NOT be undone."),
               vbYesNo | vbQuestion, kDeleteTitle)
        != vbYes)
        return;

    const QString path = QDir(gsAppPath).filePath(file);
    QFile f(path);
    // Read-only backups are deleted all the same.
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (QFileInfo::exists(path) && std::remove(QFile::encodeName(path).constData()) != 0) {
        const int err = errno;
        msgBox(QStringLiteral("The backup could not be deleted.") + kCr + kCr
                   + fileFailureInWords(QStringLiteral("The backup ") + file + QStringLiteral(" could not be deleted:"),
                                        err, QString::fromLocal8Bit(std::strerror(err))),
               vbExclamation | vbOKOnly, kDeleteTitle);
        return;
    }
    delete item;
}

void frmRestore::cmdRestore_Click()
{
    const QString file = selectedFile();
    if (file.isEmpty()) {
        msgBox(QStringLiteral("Must select a database to restore."), vbInformation | vbOKOnly, windowTitle());
        return;
    }
    if (!restoreFile(file))
        return;
    loadBackupList();
    msgBox(QStringLiteral("Restore complete.") + kCr + kCr + QStringLiteral("The system must restart Zestrel.") + kCr
               + kCr + QStringLiteral("Click OK when ready."),
           vbInformation | vbOKOnly, windowTitle());
    // The new copy waits until this one has let go of the program folder.
    if (!startProgram(QCoreApplication::applicationFilePath(), {QLatin1String(kWaitForLockFlag)}))
        msgBox(QStringLiteral("Zestrel could not be started again. Please start it yourself once this copy has "
                              "closed."),
               vbExclamation | vbOKOnly, windowTitle());
    bRestored = true;
    accept();
}

// Whether start-up takes a data file with this stamp: this release's, one
// the upgrades start from, or another build of this release.
bool frmRestore::stampAccepted(const QString& stamp)
{
    if (stamp == versionStamp() || stamp.startsWith(QLatin1String("2.6")))
        return true;
    const QVector<ChainLink> chain = upgradeChain();
    return std::any_of(chain.begin(), chain.end(), [&](const ChainLink& link) { return link.stamp == stamp; });
}

// Copies a backup over the data file. The copy is checked before anything
// is replaced, and goes ahead only once the current file has its own backup;
// the data file is replaced in one step, so a failure leaves it as it was.
bool frmRestore::restoreFile(const QString& fileName)
{
    const auto fail = [this](const QString& why) {
        msgBox(QStringLiteral("The backup was not restored; your data file is unchanged.") + kCr + kCr + why,
               vbExclamation | vbOKOnly, windowTitle());
        return false;
    };
    const QString context = QStringLiteral("The backup ") + fileName + QStringLiteral(" was not restored:");

    // The copy that will be put in place is the one checked. A data file
    // that is a link stays one: the file it names is replaced, in its folder.
    const QString source = QDir(gsAppPath).filePath(fileName);
    const QString named = resolveFile(gsAppPath, QStringLiteral("VIDUR.MDB"));
    const QString dataFile = linkedFile(named);
    if (dataFile.isEmpty())
        return fail(QStringLiteral("%1 is a link to a file that is not there.").arg(QDir::toNativeSeparators(named)));
    const QString staged = restoreStagingFile(dataFile);
    // Who may use the data file stays as it was; a file the program has no
    // rights to read is not there for it.
    FileAccess access;
    const bool hasAccess = readFileAccess(dataFile, &access);
    QFile::remove(staged);
    int osError = 0;
    QString systemText;
    if (!copyFile(source, staged, &osError, &systemText))
        return fail(fileFailureInWords(context, osError, systemText));
    if (hasAccess && !giveFileAccess(staged, access, &systemText)) {
        QFile::remove(staged);
        logFailure(context, QStringLiteral("The copy could not be given the owner, group and rights of %1: %2")
                                .arg(QDir::toNativeSeparators(dataFile), systemText));
        return fail(QStringLiteral("The data file %1 belongs to another user or group, which the restored file could "
                                   "not be given (%2). Ask whoever owns it to restore the backup.")
                        .arg(QDir::toNativeSeparators(dataFile), systemText));
    }
    if (!hasAccess)
        QFile::setPermissions(staged, QFile::permissions(staged) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    QString stamp, why, detail;
    bool whole = checkDataFileCopy(staged, &stamp, &why, &detail);
    const bool unstamped = !whole && olderThanStamps(staged);
    if (unstamped) {
        whole = true;
        stamp = QStringLiteral("not yet");
    }
    if (!whole || !stampAccepted(stamp)) {
        QFile::remove(staged);
        if (why.isEmpty())
            why = QStringLiteral("The file carries the version stamp \"%1\", which this release of Zestrel cannot open.")
                      .arg(stamp);
        else if (!detail.isEmpty())
            logFailure(context, detail);
        return fail(QDir::toNativeSeparators(source) + kCr + kCr + why);
    }
    // What start-up would call damage is refused before anything is replaced.
    const QString lacks = missingInBackup(staged, stamp, context, unstamped);
    if (!lacks.isEmpty()) {
        QFile::remove(staged);
        return fail(QDir::toNativeSeparators(source) + kCr + kCr + lacks);
    }

    DataEnvironment& env = VederID();
    env.closeAll();
    env.deVidur().close();

    // A damaged data file is kept as it is: SQLite cannot copy it whole.
    QString failure;
    if (!doBackup(QStringLiteral("R"), true, nullptr, &failure, BackupCopy::SnapshotOrBytes)) {
        QFile::remove(staged);
        return fail(QStringLiteral("The current data file could not be backed up first.")
                    + (failure.isEmpty() ? QString() : QLatin1Char(' ') + failure));
    }

    // A journal left by the replaced file would be played into the restored one.
    for (const QString& file : {named, dataFile}) {
        const QFileInfo info(file);
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const QString journal = resolveFile(info.absolutePath(), info.fileName() + QLatin1String(suffix));
            if (QFileInfo::exists(journal) && !QFile::remove(journal)) {
                QFile::remove(staged);
                return fail(
                    QStringLiteral("The journal file %1 could not be removed.").arg(QDir::toNativeSeparators(journal)));
            }
        }
    }

    std::error_code ec;
    if (!replaceFile(staged, dataFile, ec)) {
        QFile::remove(staged);
        return fail(fileFailureInWords(context, ec.value(), QString::fromStdString(ec.message())));
    }
    syncToDisk(QFileInfo(dataFile).absolutePath());
    return true;
}
