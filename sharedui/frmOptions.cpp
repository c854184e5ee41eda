/*
 * Edits the program's preferences on four pages, and writes them to the data file and the logo
 * file only when Apply runs, or OK runs with Apply enabled. The constructor wires every editor to
 * enable Apply and runs the four load methods. Each page keeps its own working state: logo source,
 * font name, keyword ids and deletions, and store location ids and order. The matching save method
 * turns that state into row changes inside a transaction, then folds it back into the globals or
 * the page. CommandRows opens a command's shared record set fresh for one scope, and applyChanges
 * stops at the first page whose save throws.
 */
#include "sharedui/frmOptions.h"
#include "ui_frmOptions.h"

#include "data/globals.h"
#include "sharedui/typinglimit.h"
#include "data/utilities.h"
#include "data/vederid.h"
#include "data/errorboxes.h"
#include "data/errors.h"
#include "data/storednumber.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

#include <exception>
#include <optional>
#include <utility>

namespace {

// Names of the two pictures kept in the program folder; logo.jpg is the one in use, and a logo
// source equal to either is kept by name instead of by path.
const QString kLogo = QStringLiteral("logo.jpg");
const QString kDefaultLogo = QStringLiteral("default.jpg");
// Joined twice between a message's sentence and its failure details.
const QString kCr = QStringLiteral("\r");

// Highest id of a standard category and of a standard store location.
constexpr qint64 kLastStandardKeyword = 10000;
// Store location ids at or above this are treated as the user's, so they can be renamed and
// deleted.
constexpr qint64 kFirstUserSection = 43;
// Location that the ingredients and shopping items of a deleted location are moved to.
constexpr qint64 kDefaultSection = 23;

// Binds each chef information row name to its edit box, as a pointer to the Ui member, and to the
// global that holds the loaded value. Load, save and the Apply wiring all walk this one table.
const struct ChefKey {
    const char* key;
    QLineEdit* Ui::frmOptions::*box;
    QString* var;
} kChefKeys[] = {
    {"chefname", &Ui::frmOptions::txtChefName, &gsChefName},
    {"company", &Ui::frmOptions::txtCompany, &gsChefCompany},
    {"address1", &Ui::frmOptions::txtAddress1, &gsChefAddress1},
    {"address2", &Ui::frmOptions::txtAddress2, &gsChefAddress2},
    {"address3", &Ui::frmOptions::txtAddress3, &gsChefAddress3},
    {"phone", &Ui::frmOptions::txtPhone, &gsChefPhone},
    {"email", &Ui::frmOptions::txtEmail, &gsChefEmail},
    {"webaddress", &Ui::frmOptions::txtWebAddress, &gsChefWebAddress},
};

const QString kTabNames[] = {QStringLiteral("Chef Information"), QStringLiteral("Recipe Categories"),
                             QStringLiteral("Store Locations")};

// Path of a logo source: the two pictures of the program folder by name,
// a chosen file by its full path.
QString logoPath(const QString& source)
{
    // For example "default.jpg" becomes that file resolved in gsAppPath, while a full path such as
    // /pics/me.jpg is returned unchanged.
    if (source == kLogo || source == kDefaultLogo)
        return resolveFile(gsAppPath, source);
    return source;
}

// An installed font, or a name the font system maps to a font of its own
// (Arial to its metric twin); a name that only gets the general fallback is
// not usable.
bool fontUsable(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    if (QFontDatabase::hasFamily(name))
        return true;
    // Computed once: the family the font system gives a made-up name that no font has. A name that
    // resolves to that same family found no font of its own and is not usable.
    static const QString fallback = QFontInfo(QFont(QStringLiteral("zl no such font family"))).family();
    return QFontInfo(QFont(name)).family() != fallback;
}

// Runs a command afresh on its shared record set, without a filter or sort
// left by another user, and closes it again when the scope ends.
class CommandRows {
public:
    // Holds a reference to the record set that VederID().rs returns for the command, so rows,
    // filters and updates act on that shared object.
    explicit CommandRows(const QString& command)
        : m_rs(VederID().rs(command))
    {
        // Closed first so the run below starts fresh, with filter and sort cleared so rows left
        // filtered or sorted by an earlier user are all visible again.
        if (m_rs.isOpen())
            m_rs.close();
        m_rs.setFilter(QString());
        m_rs.setSort(QString());
        VederID().run(command);
    }
    ~CommandRows()
    {
        // A destructor also runs while an exception unwinds, so any error from closing is
        // swallowed; one escaping here would end the program.
        try {
            if (m_rs.isOpen()) {
                m_rs.setFilter(QString());
                m_rs.close();
            }
        } catch (...) {
        }
    }
    // Lets callers write rows->moveFirst() as if CommandRows were the record set itself.
    RecordSet* operator->() { return &m_rs; }
    RecordSet& rs() { return m_rs; }

private:
    RecordSet& m_rs;
};

// Shows the wait cursor for the object's lifetime and restores it when the scope ends, including
// when the scope ends by an exception.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Nothing current or selected until the user picks an entry: told to the
// view itself, so that taking the focus does not make the first entry current.
void noEntryChosen(QListWidget* list)
{
    list->setCurrentIndex(QModelIndex());
    list->clearSelection();
}

} // namespace

frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmOptions>())
{
    ui->setupUi(this);
    keepBoxesOnOneLine();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui->sstabOptions->setCurrentIndex(0);

    // Typing in any chef information box enables Apply.
    for (const ChefKey& k : kChefKeys)
        connect(ui.get()->*k.box, &QLineEdit::textChanged, this, [this] { setApplyEnabled(true); });
    for (QCheckBox* box : {ui->checkMenuNutrSummary, ui->checkMenuNutrExchange, ui->checkMenuNutrDietPoints,
                           ui->checkShoppingRecipe})
        connect(box, &QCheckBox::toggled, this, [this] { setApplyEnabled(true); });
    connect(ui->comboChefInfoStyle, &QComboBox::currentIndexChanged, this, [this] {
        if (ui->comboChefInfoStyle->currentText() != gsChefInfoStyle)
            setApplyEnabled(true);
    });
    connect(ui->comboChefInfoSize, &QComboBox::currentIndexChanged, this, [this] {
        if (ui->comboChefInfoSize->currentText() != gsChefInfoSize)
            setApplyEnabled(true);
    });
    connect(ui->cmdChange, &QPushButton::clicked, this, &frmOptions::cmdChange_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmOptions::cmdDeleteLogo_Click);
    connect(ui->cmdChooseFont, &QPushButton::clicked, this, &frmOptions::cmdChooseFont_Click);

    connect(ui->listKeyword, &QListWidget::currentRowChanged, this, &frmOptions::listKeyword_Click);
    connect(ui->txtkeywordname, &QLineEdit::textChanged, this, &frmOptions::txtkeywordname_Change);
    connect(ui->cmdkeyInsert, &QPushButton::clicked, this, &frmOptions::cmdkeyInsert_Click);
    connect(ui->cmdkeyDelete, &QPushButton::clicked, this, &frmOptions::cmdkeyDelete_Click);
    connect(ui->listSotreLoc, &QListWidget::currentRowChanged, this, &frmOptions::listSotreLoc_Click);
    connect(ui->txtSLName, &QLineEdit::textChanged, this, &frmOptions::txtSLName_Change);
    connect(ui->cmdSLInsert, &QPushButton::clicked, this, &frmOptions::cmdSLInsert_Click);
    connect(ui->cmdSLDelete, &QPushButton::clicked, this, &frmOptions::cmdSLDelete_Click);
    connect(ui->cmdSLMoveUp, &QPushButton::clicked, this, [this] { moveStoreLocation(-1); });
    connect(ui->cmdSLMoveDown, &QPushButton::clicked, this, [this] { moveStoreLocation(1); });

    // Help opens on the page shown, the first one included.
    ui->sstabOptions->setProperty("helpContextId", 15100 + 100 * ui->sstabOptions->currentIndex());
    connect(ui->sstabOptions, &QTabWidget::currentChanged, this, [this](int page) {
        ui->sstabOptions->setProperty("helpContextId", 15100 + 100 * page);
    });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdApply, &QPushButton::clicked, this, &frmOptions::applyChanges);

    // A page that cannot be read stays empty; the others still open.
    const std::pair<void (frmOptions::*)(), const char*> loads[] = {
        {&frmOptions::doSotreLocationLoad, "store locations"},
        {&frmOptions::doKeywordsLoad, "recipe categories"},
        {&frmOptions::doChefInfoLoad, "chef information"},
        {&frmOptions::doReportOptionsLoad, "report options"},
    };
    // Each load runs on its own, so one exception does not skip the pages after it; the message
    // names the page and adds the error's own details.
    for (const auto& [load, what] : loads) {
        try {
            (this->*load)();
        } catch (const std::exception& err) {
            const QString sentence = QStringLiteral("The %1 could not be read.").arg(QLatin1String(what));
            msgBox(sentence + kCr + kCr + failureInWords(sentence, err),
                   vbExclamation | vbOKOnly, windowTitle());
        }
    }
    // Loading fills the boxes and so fires the handlers above; Apply is disabled last so the
    // window opens with nothing pending.
    setApplyEnabled(false);
}

frmOptions::~frmOptions() = default;

void frmOptions::showPage(const QString& tabName)
{
    // The name is compared with all three tab titles; with no match the current page stays.
    for (int page = 0; page < 3; ++page)
        if (tabName == kTabNames[page])
            ui->sstabOptions->setCurrentIndex(page);
    // The keyboard starts in the page's first field, not on the tab bar.
    QWidget* first[] = {ui->txtChefName, ui->listKeyword, ui->listSotreLoc, ui->checkMenuNutrSummary};
    // There are four first fields for four pages, and the index is bounded to 0..3 so it always
    // names one of them.
    first[qBound(0, ui->sstabOptions->currentIndex(), 3)]->setFocus(Qt::OtherFocusReason);
}

void frmOptions::setApplyEnabled(bool enabled)
{
    ui->cmdApply->setEnabled(enabled);
}

void frmOptions::closeEvent(QCloseEvent* e)
{
    // The close box drops what was not applied, as Cancel does.
    QDialog::closeEvent(e);
}

void frmOptions::cmdOK_Click()
{
    // With Apply disabled nothing is pending and the window just closes; a failed apply keeps it
    // open so the edits are not lost.
    if (ui->cmdApply->isEnabled() && !applyChanges())
        return;
    accept();
}

bool frmOptions::applyChanges()
{
    WaitCursor wait;
    const std::pair<void (frmOptions::*)(), const char*> saves[] = {
        {&frmOptions::doStoreLocationSave, "store locations"},
        {&frmOptions::doKeywordsSave, "recipe categories"},
        {&frmOptions::doChefInfoSave, "chef information"},
        {&frmOptions::doReportOptionsSave, "report options"},
    };
    // Pages are saved in this order. The loop stops at the first one that throws, so the pages
    // after it are not saved and Apply stays enabled.
    for (const auto& [save, what] : saves) {
        try {
            (this->*save)();
        } catch (const std::exception& err) {
            // That page is left as it was; the changes stay pending for another try.
            QApplication::restoreOverrideCursor();
            const QString sentence =
                QStringLiteral("The %1 could not be saved; nothing of them was changed.").arg(QLatin1String(what));
            msgBox(sentence + kCr + kCr + failureInWords(sentence, err),
                   vbExclamation | vbOKOnly, windowTitle());
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return false;
        }
    }
    setApplyEnabled(false);
    return true;
}

// ---- Chef information and logo

bool frmOptions::showLogo(const QString& file)
{
    QPixmap picture;
    // An empty name, or a file the pixmap cannot load, returns false and leaves the label showing
    // its previous picture.
    if (file.isEmpty() || !picture.load(file))
        return false;
    // Scaled into the label less 2 pixels on each side, keeping the aspect ratio: a 104 by 84
    // label fits the picture within 100 by 80.
    ui->imageLogo->setPixmap(
        picture.scaled(ui->imageLogo->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void frmOptions::doChefInfoLoad()
{
    // Relative file names resolve against the program folder from here on.
    QDir::setCurrent(gsAppPath);
    sLogoFile = kLogo;
    if (!showLogo(logoPath(kLogo))) {
        // An unreadable logo is replaced by the standard picture at the next Apply.
        sLogoFile = kDefaultLogo;
        showLogo(logoPath(kDefaultLogo));
    }
    // The boxes show the globals, which hold the values last loaded or saved.
    for (const ChefKey& k : kChefKeys)
        (ui.get()->*k.box)->setText(*k.var);
}

void frmOptions::cmdChange_Click()
{
    const QString file = openFileDialog(this, QStringLiteral("Choose Logo File"), QString(),
                                        QStringLiteral("JPEG Image|*.jpg;*.JPG;*.jpeg;*.JPEG|"));
    // An empty result changes nothing.
    if (file.isEmpty())
        return;
    if (!showLogo(file)) {
        showError(110);
        // The logo chosen before stays; the other pages keep their pending edits.
        showLogo(logoPath(sLogoFile));
        return;
    }
    const QFileInfo chosen(file), installed(logoPath(kLogo));
    // Choosing the installed logo.jpg itself, by any path, keeps the name logo.jpg so the save
    // does not copy the file onto itself; any other file is kept by its absolute path.
    sLogoFile = chosen.exists() && installed.exists() && chosen.canonicalFilePath() == installed.canonicalFilePath()
                  ? kLogo
                  : chosen.absoluteFilePath();
    setApplyEnabled(true);
}

void frmOptions::cmdDeleteLogo_Click()
{
    // Chooses the standard picture: the next save copies default.jpg over logo.jpg.
    sLogoFile = kDefaultLogo;
    QDir::setCurrent(gsAppPath);
    showLogo(logoPath(kDefaultLogo));
    setApplyEnabled(true);
}

void frmOptions::doChefInfoSave()
{
    // The new logo is read in full before any row changes; it replaces
    // logo.jpg whole, after the rows and before they are committed.
    std::optional<QByteArray> logo;
    QDir::setCurrent(gsAppPath);
    // When the source is already logo.jpg, by name or by the same canonical path, logo stays empty
    // and no file is written.
    if (sLogoFile != kLogo) {
        const QString source = logoPath(sLogoFile);
        const QString target = logoPath(kLogo);
        const QFileInfo src(source), dst(target);
        if (!(src.exists() && dst.exists() && src.canonicalFilePath() == dst.canonicalFilePath())) {
            QFile in(source);
            // A read failure throws here, before the transaction starts, so no row is touched.
            if (!in.open(QIODevice::ReadOnly))
                throw DataError(QStringLiteral("Cannot read the logo %1: %2").arg(source, in.errorString()));
            logo = in.readAll();
        }
    }

    Transaction tx(VederID().deVidur());
    {
        CommandRows rows(QStringLiteral("ZLInfo"));
        // Every ZLInfo row is visited. A row whose theName matches a table key gets that box's
        // text; other rows are left as they are.
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QString name = rows->value(QStringLiteral("theName")).toString();
            for (const ChefKey& k : kChefKeys) {
                if (name != QLatin1String(k.key))
                    continue;
                rows->setValue(QStringLiteral("theValue"), (ui.get()->*k.box)->text());
                rows->update();
            }
        }
    }
    QString error;
    // A write failure throws before commit, so the rows written above are not committed.
    if (logo && !writeWholeFile(logoPath(kLogo), *logo, &error))
        throw DataError(QStringLiteral("Cannot write %1: %2").arg(logoPath(kLogo), error));
    tx.commit();

    // The source name and the globals change only after the commit, so a throw above leaves the
    // pending edits and the loaded values in place.
    sLogoFile = kLogo;
    for (const ChefKey& k : kChefKeys)
        *k.var = (ui.get()->*k.box)->text();
}

// ---- Report options

void frmOptions::doReportOptionsLoad()
{
    ui->checkMenuNutrSummary->setChecked(gbMenuNutritionSummary);
    ui->checkMenuNutrExchange->setChecked(gbMenuNutritionExchange);
    ui->checkMenuNutrDietPoints->setChecked(gbMenuNutritionDietPoints);
    ui->checkShoppingRecipe->setChecked(gbShoppingShowRecipe);

    // Checked before the combos are set; when the stored font is not usable, m_fontName keeps its
    // previous value until the fallback below.
    const bool fontOk = fontUsable(gsChefInfoFont);
    if (fontOk)
        m_fontName = gsChefInfoFont;

    // Size falls back to the first entry when the stored text is not listed. An unlisted style
    // leaves the style combo with no current entry, which the save writes as empty text.
    ui->comboChefInfoSize->setCurrentIndex(0);
    ui->comboChefInfoStyle->setCurrentIndex(
        ui->comboChefInfoStyle->findText(gsChefInfoStyle, Qt::MatchExactly | Qt::MatchCaseSensitive));
    const int size = ui->comboChefInfoSize->findText(gsChefInfoSize, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (size >= 0)
        ui->comboChefInfoSize->setCurrentIndex(size);

    // An unusable font is reported and replaced by Arial in the global as well, so the sample and
    // the next save both use it.
    if (!fontOk) {
        showError(120);
        gsChefInfoFont = QStringLiteral("Arial");
        m_fontName = gsChefInfoFont;
    }
    QFont sample = ui->lblSampleFont->font();
    sample.setFamily(m_fontName);
    ui->lblSampleFont->setFont(sample);
}

void frmOptions::cmdChooseFont_Click()
{
    QFont font(m_fontName);
    // A false return leaves the font name and Apply as they were.
    if (!fontDialog(this, font, QStringLiteral("Choose Font...")))
        return;
    // Only the name is kept; size and style belong to the report layouts.
    m_fontName = font.family();
    QFont sample = ui->lblSampleFont->font();
    sample.setFamily(m_fontName);
    ui->lblSampleFont->setFont(sample);
    setApplyEnabled(true);
}

void frmOptions::doReportOptionsSave()
{
    const bool summary = ui->checkMenuNutrSummary->isChecked();
    const bool exchange = ui->checkMenuNutrExchange->isChecked();
    const bool dietPoints = ui->checkMenuNutrDietPoints->isChecked();
    const bool shopping = ui->checkShoppingRecipe->isChecked();
    const QString style = ui->comboChefInfoStyle->currentIndex() >= 0 ? ui->comboChefInfoStyle->currentText() : QString();
    const QString size = ui->comboChefInfoSize->currentIndex() >= 0 ? ui->comboChefInfoSize->currentText() : QString();
    const QString font = m_fontName;
    // Flags are stored as the texts TRUE and FALSE.
    auto flag = [](bool on) { return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); };

    Transaction tx(VederID().deVidur());
    {
        CommandRows rows(QStringLiteral("ZLInfo"));
        // Only rows of these three groups are visited; a matching row whose name is none of those
        // below is written FALSE.
        rows->setFilter(
            QStringLiteral("theName like 'Menu*' or theName like 'ChefInfo*' or thename like 'Shopping*'"));
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QString name = rows->value(QStringLiteral("theName")).toString();
            QString value = QStringLiteral("FALSE");
            if (name == QLatin1String("MenuNutritionSummary"))
                value = flag(summary);
            else if (name == QLatin1String("MenuNutritionExchange"))
                value = flag(exchange);
            else if (name == QLatin1String("MenuNutritionDietPoints"))
                value = flag(dietPoints);
            else if (name == QLatin1String("ChefInfoStyle"))
                value = style;
            else if (name == QLatin1String("ChefInfoFont"))
                value = font;
            else if (name == QLatin1String("ChefInfoSize"))
                value = size;
            else if (name == QLatin1String("ShoppingShowRecipe"))
                value = flag(shopping);
            rows->setValue(QStringLiteral("theValue"), value);
            rows->update();
        }
    }
    tx.commit();

    // The globals change only after the commit, so a throw leaves them as loaded.
    gbMenuNutritionSummary = summary;
    gbMenuNutritionExchange = exchange;
    gbMenuNutritionDietPoints = dietPoints;
    gbShoppingShowRecipe = shopping;
    gsChefInfoStyle = style;
    gsChefInfoSize = size;
    gsChefInfoFont = font;
}

// ---- Recipe categories

void frmOptions::doKeywordsLoad()
{
    // {-1} marks an empty deletion list. The save skips negative ids, and the first real deletion
    // replaces the marker.
    lDeletedKeywordIDs = {-1};
    // Raised below to the highest loaded id, so each inserted category gets a larger id than any
    // loaded one. With ids up to 10007 the next insert takes 10008; with only standard ids it
    // takes 10002.
    lNextKeywordID = 10001;
    ui->listKeyword->clear();
    CommandRows rows(QStringLiteral("Keywords"));
    rows->setSort(QStringLiteral("Keyword"));
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        // An id with no whole-number value becomes 0 and is treated as a standard category.
        const qint64 id = StoredNumber::whole(rows->value(QStringLiteral("keywordID"))).wholeNumber().value_or(0);
        lNextKeywordID = std::max(lNextKeywordID, id);
        auto* item = new QListWidgetItem(rows->value(QStringLiteral("Keyword")).toString(), ui->listKeyword);
        item->setData(Qt::UserRole, id);
    }
    noEntryChosen(ui->listKeyword);
    listKeyword_Click();
}

void frmOptions::listKeyword_Click()
{
    QListWidgetItem* item = ui->listKeyword->currentItem();
    // Only categories with ids above kLastStandardKeyword, whether the user's or newly inserted,
    // can be renamed or deleted.
    const bool user = item && item->data(Qt::UserRole).toLongLong() > kLastStandardKeyword;
    ui->cmdkeyDelete->setEnabled(user);
    ui->txtkeywordname->setEnabled(user);
    // Blocks textChanged while the box is filled, so showing an entry is not handled as an edit.
    const QSignalBlocker quiet(ui->txtkeywordname);
    ui->txtkeywordname->setText(item ? item->text() : QString());
}

void frmOptions::txtkeywordname_Change()
{
    QListWidgetItem* item = ui->listKeyword->currentItem();
    // With no current entry, or with text equal to the entry's, nothing is pending and Apply is
    // left alone.
    if (!item || ui->txtkeywordname->text() == item->text())
        return;
    setApplyEnabled(true);
    item->setText(ui->txtkeywordname->text());
}

void frmOptions::cmdkeyInsert_Click()
{
    // An empty name sorts first; the list is sorted again only when reopened.
    auto* item = new QListWidgetItem(QString());
    // Pre-incremented, so the id is one above any id loaded or given out before. Inserting alone
    // does not enable Apply: the empty box equals the empty entry until a name is typed.
    item->setData(Qt::UserRole, ++lNextKeywordID);
    ui->listKeyword->insertItem(0, item);
    // Making the new entry current fires currentRowChanged, which enables its name box.
    ui->listKeyword->setCurrentItem(item);
    ui->txtkeywordname->setFocus();
}

void frmOptions::cmdkeyDelete_Click()
{
    const int pos = ui->listKeyword->currentRow();
    if (pos < 0)
        return;
    const qint64 id = ui->listKeyword->item(pos)->data(Qt::UserRole).toLongLong();
    if (lDeletedKeywordIDs == QList<qint64>{-1})
        lDeletedKeywordIDs = {id};
    else
        lDeletedKeywordIDs << id;
    delete ui->listKeyword->takeItem(pos);
    // The entry now at the same row becomes current, or the new last one when the last was
    // removed. Deleting row 4 of 5 selects row 3, and an emptied list gets row -1, with nothing
    // selected.
    ui->listKeyword->setCurrentRow(std::min(pos, ui->listKeyword->count() - 1));
    listKeyword_Click();
    setApplyEnabled(true);
}

void frmOptions::doKeywordsSave()
{
    Transaction tx(VederID().deVidur());
    {
        CommandRows rows(QStringLiteral("Keywords"));
        for (qint64 id : std::as_const(lDeletedKeywordIDs)) {
            // Skips the -1 marker; an id that was never saved finds no row and is skipped as well.
            if (id < 0)
                continue;
            rows->setFilter(QStringLiteral("KeywordID=") + QString::number(id));
            if (!rows->eof())
                rows->deleteRow();
        }
        for (int i = 0; i < ui->listKeyword->count(); ++i) {
            const QListWidgetItem* item = ui->listKeyword->item(i);
            const qint64 id = item->data(Qt::UserRole).toLongLong();
            rows->setFilter(QStringLiteral("KeywordID=") + QString::number(id));
            // An entry with no row yet, one inserted in this window, is added with its id;
            // existing ones are renamed in place.
            if (rows->eof()) {
                rows->addNew();
                rows->setValue(QStringLiteral("keywordID"), id);
            }
            rows->setValue(QStringLiteral("Keyword"), item->text());
            rows->update();
        }
        rows->setFilter(QString());
    }
    tx.commit();
    // Reset only after the commit, so a failed save keeps the deletions for the next Apply.
    lDeletedKeywordIDs = {-1};
}

// ---- Store locations

void frmOptions::doSotreLocationLoad()
{
    // lOrigSectionIDs and sOrigSectionNames are parallel lists with one slot k per location, as
    // loaded or inserted. Each list item carries the id that links it back to its slot.
    lMaxSectionID = 0;
    lOrigSectionIDs.clear();
    sOrigSectionNames.clear();
    m_unsavedSectionIDs.clear();
    ui->listSotreLoc->clear();
    CommandRows rows(QStringLiteral("StoreSections"));
    rows->setSort(QStringLiteral("SectionOrder"));
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        const qint64 id = StoredNumber::whole(rows->value(QStringLiteral("StoreSectionID"))).wholeNumber().value_or(0);
        const QString name = rows->value(QStringLiteral("SectionName")).toString();
        auto* item = new QListWidgetItem(name, ui->listSotreLoc);
        item->setData(Qt::UserRole, id);
        lOrigSectionIDs << id;
        sOrigSectionNames << name;
        // lMaxSectionID ends at the highest loaded id, the base for provisional ids.
        lMaxSectionID = std::max(lMaxSectionID, id);
    }
    lSectionCount = int(lOrigSectionIDs.size());
    noEntryChosen(ui->listSotreLoc);
    listSotreLoc_Click();
}

void frmOptions::listSotreLoc_Click()
{
    const int pos = ui->listSotreLoc->currentRow();
    QListWidgetItem* item = ui->listSotreLoc->currentItem();
    ui->cmdSLMoveUp->setEnabled(item && pos > 0);
    ui->cmdSLMoveDown->setEnabled(item && pos < ui->listSotreLoc->count() - 1);
    const qint64 id = item ? item->data(Qt::UserRole).toLongLong() : 0;
    // Standard locations keep their names; new ones are the user's.
    const bool user = item && (id >= kFirstUserSection || m_unsavedSectionIDs.contains(id));
    ui->txtSLName->setEnabled(user);
    ui->cmdSLDelete->setEnabled(user);
    const QSignalBlocker quiet(ui->txtSLName);
    ui->txtSLName->setText(item ? item->text() : QString());
}

void frmOptions::txtSLName_Change()
{
    QListWidgetItem* item = ui->listSotreLoc->currentItem();
    if (!item || ui->txtSLName->text() == item->text())
        return;
    setApplyEnabled(true);
    item->setText(ui->txtSLName->text());
}

void frmOptions::cmdSLInsert_Click()
{
    const int selected = ui->listSotreLoc->currentRow();
    // The new location goes above the selected one, or at the end when none is selected.
    const int pos = selected >= 0 ? selected : ui->listSotreLoc->count();
    // Provisional id, one above the highest known: with lMaxSectionID 50 the new location gets 51
    // until the save learns the id the data file assigns.
    const qint64 id = ++lMaxSectionID;
    auto* item = new QListWidgetItem(QString());
    item->setData(Qt::UserRole, id);
    ui->listSotreLoc->insertItem(pos, item);
    // Given a slot in the parallel lists so the save finds it; m_unsavedSectionIDs marks it as a
    // row still to be added.
    lOrigSectionIDs << id;
    sOrigSectionNames << QString();
    lSectionCount = int(lOrigSectionIDs.size());
    m_unsavedSectionIDs.insert(id);
    ui->listSotreLoc->setCurrentRow(pos);
    listSotreLoc_Click();
    ui->txtSLName->setFocus();
}

void frmOptions::cmdSLDelete_Click()
{
    const int pos = ui->listSotreLoc->currentRow();
    if (pos < 0)
        return;
    // Only the list entry is removed. Its slot stays, and the save deletes the row because the id
    // is no longer in the list.
    delete ui->listSotreLoc->takeItem(pos);
    ui->listSotreLoc->setCurrentRow(std::min(pos, ui->listSotreLoc->count() - 1));
    listSotreLoc_Click();
    setApplyEnabled(true);
}

void frmOptions::moveStoreLocation(int by)
{
    const int pos = ui->listSotreLoc->currentRow();
    const int to = pos + by;
    // Moves past either end are ignored: row 0 moved by -1 gives to = -1 and returns.
    if (pos < 0 || to < 0 || to >= ui->listSotreLoc->count())
        return;
    QListWidgetItem* item = ui->listSotreLoc->takeItem(pos);
    ui->listSotreLoc->insertItem(to, item);
    ui->listSotreLoc->setCurrentRow(to);
    listSotreLoc_Click();
    setApplyEnabled(true);
}

void frmOptions::doStoreLocationSave()
{
    // newPos[k] is the list position of slot k, or -1 when its entry was deleted. Example: slots
    // with ids 5, 7 and a new 51, and a list showing 51 then 7, give newPos {-1, 1, 0}.
    QList<int> newPos(lSectionCount, -1);
    for (int p = 0; p < ui->listSotreLoc->count(); ++p) {
        const QListWidgetItem* item = ui->listSotreLoc->item(p);
        const int k = int(lOrigSectionIDs.indexOf(item->data(Qt::UserRole).toLongLong()));
        if (k < 0)
            continue;
        // Names are copied from the list into the slots so renames reach the rows below.
        sOrigSectionNames[k] = item->text();
        newPos[k] = p;
    }

    QHash<qint64, qint64> assigned;   // provisional id -> id given by the data file
    Transaction tx(VederID().deVidur());
    {
        CommandRows rows(QStringLiteral("StoreSections"));
        for (int k = 0; k < lSectionCount; ++k) {
            const qint64 id = lOrigSectionIDs[k];
            const bool unsaved = m_unsavedSectionIDs.contains(id);
            rows->setFilter(QStringLiteral("StoreSectionID=") + QString::number(id));
            // A provisional id is never taken as an existing row; found is false for it.
            const bool found = !unsaved && !rows->eof();
            // A removed slot deletes its row if one was found; an inserted location removed before
            // any save writes nothing.
            if (newPos[k] < 0) {
                if (!found)
                    continue;
                rows->deleteRow();
                // Nothing may be left in a section that no longer exists.
                for (const char* sql : {"UPDATE Ingredients SET Grouping=? WHERE Grouping=?",
                                        "UPDATE MenuShoppingItems SET StoreSectionID=? WHERE StoreSectionID=?"}) {
                    // Ingredients and shopping items of the deleted id are moved to
                    // kDefaultSection, one update query each, with its record set closed
                    // afterwards.
                    RecordSet& update = VederID().rsUpdateQuery();
                    DataEnvironment::runAdHoc(update, QLatin1String(sql), {kDefaultSection, id});
                    if (update.isOpen())
                        update.close();
                }
            } else {
                // Otherwise the row is added or updated with its name, and with its list position
                // as SectionOrder.
                if (!found)
                    rows->addNew();
                rows->setValue(QStringLiteral("SectionName"), sOrigSectionNames[k]);
                rows->setValue(QStringLiteral("SectionOrder"), newPos[k]);
                rows->update();
                // For a new row, the id the data file gave it is read back and recorded against
                // the provisional id; an id with no whole-number value records 0.
                if (!found)
                    assigned.insert(
                        id, StoredNumber::whole(rows->value(QStringLiteral("StoreSectionID"))).wholeNumber().value_or(0));
            }
        }
        rows->setFilter(QString());
    }
    tx.commit();

    // The page now stands for what the data file holds: inserted locations
    // carry the ids they were given, so a later Apply updates them.
    lOrigSectionIDs.clear();
    sOrigSectionNames.clear();
    for (int p = 0; p < ui->listSotreLoc->count(); ++p) {
        QListWidgetItem* item = ui->listSotreLoc->item(p);
        qint64 id = item->data(Qt::UserRole).toLongLong();
        // Provisional ids are swapped for their assigned ones; other ids map to themselves.
        id = assigned.value(id, id);
        item->setData(Qt::UserRole, id);
        lOrigSectionIDs << id;
        sOrigSectionNames << item->text();
        lMaxSectionID = std::max(lMaxSectionID, id);
    }
    lSectionCount = int(lOrigSectionIDs.size());
    // Nothing is provisional after a successful save.
    m_unsavedSectionIDs.clear();
}
