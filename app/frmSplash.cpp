#include "app/frmSplash.h"
#include "ui_frmSplash.h"

#include "app/zlmain.h"

#include "sharedui/artwork.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/utilities.h"
#include "data/vederid.h"
#include "datafile/datafilecheck.h"
#include "platform/msgbox.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <exception>

namespace {
// lblStatus keeps this caption until the sequence starts.
const QString kDesignCaption = QStringLiteral("Zestrel");
} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmSplash>())
{
    ui->setupUi(this);
    // Its wrapped texts need the room it opens with: it grows, never shrinks below it.
    setMinimumSize(size().expandedTo(sizeHint()));
    // Nothing to press: no close box, and Escape does not end the start-up.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->Image1->setPixmap(productPicture(104));
    QSizePolicy keep = ui->ProgressBar1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ui->ProgressBar1->setSizePolicy(keep);
    ui->lblVersion->setText(versionStamp());
}

frmSplash::~frmSplash() = default;

bool frmSplash::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &frmSplash::formActivate);
    return QDialog::event(e);
}

void frmSplash::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Windows without a window system (offscreen) are never activated.
    QTimer::singleShot(0, this, &frmSplash::formActivate);
}

void frmSplash::closeEvent(QCloseEvent* e)
{
    e->ignore();
}

void frmSplash::reject()
{
}

void frmSplash::formActivate()
{
    // Later activations (a message box closed over the window) do nothing.
    if (m_started || ui->lblStatus->title() != kDesignCaption || !isVisible())
        return;
    m_started = true;
    waitUntilOnScreen();
    setStatus(QStringLiteral("Starting..."));
    refresh();

    // Nothing may leave the sequence: the window would stay up with nothing
    // left to hide it.
    try {
        runSequence();
    } catch (const std::exception& e) {
        endInFailure(&e);
    } catch (...) {
        endInFailure(nullptr);
    }
}

void frmSplash::runSequence()
{
    if (!checkRequiredFiles()) {
        bEverythingIsOK = false;
        hide();
        return;
    }
    doCheckDataFile();
    if (isHidden())
        return;   // the data file was refused
    preloadData();
    bEverythingIsOK = true;
    hide();
}

void frmSplash::endInFailure(const std::exception* e)
{
    // Before the message: it is shown without the window behind it.
    bEverythingIsOK = false;
    hide();
    damage = failedStart(e);
}

void frmSplash::waitUntilOnScreen()
{
    // The long work that follows repaints the window only where it says so,
    // which shows nothing until the window system has put it on the screen.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmSplash::doCheckDataFile()
{
    if (checkDataFile(*this, &damage))
        return;
    bEverythingIsOK = false;
    hide();
}

void frmSplash::preloadData()
{
    setStatus(QStringLiteral("Pre-Loading Data..."));
    setUpdateStatus(QString());
    QProgressBar& bar = progressBar();
    bar.setMaximum(3);
    bar.setVisible(true);
    bar.setValue(0);
    refresh();

    // The two large look-ups are read on their first use, not here: a big
    // recipe book would otherwise keep the user waiting and fill memory.
    DataEnvironment& env = VederID();
    if (!env.rs(QStringLiteral("RecipeRTFView")).isOpen())
        env.runOnFirstUse(QStringLiteral("RecipeRTFView"));
    bar.setValue(1);

    if (!env.rs(QStringLiteral("ReciLookup")).isOpen()) {
        setUpdateStatus(QStringLiteral("Loading Recipes"));
        env.runOnFirstUse(QStringLiteral("ReciLookup"));
    }
    bar.setValue(bar.value() + 1);

    setUpdateStatus(QStringLiteral("Loading Preferences"));
    doLoadPrefs();
    bar.setValue(bar.value() + 1);

    setUpdateStatus(QString());
}

void frmSplash::doLoadPrefs()
{
    struct TextKey { const char* name; QString* var; };
    struct FlagKey { const char* name; bool* var; };
    static const TextKey texts[] = {
        {"chefname", &gsChefName}, {"company", &gsChefCompany}, {"address1", &gsChefAddress1},
        {"address2", &gsChefAddress2}, {"address3", &gsChefAddress3}, {"phone", &gsChefPhone},
        {"email", &gsChefEmail}, {"webaddress", &gsChefWebAddress}, {"ChefInfoStyle", &gsChefInfoStyle},
        {"ChefInfoFont", &gsChefInfoFont}, {"ChefInfoSize", &gsChefInfoSize},
    };
    static const FlagKey flags[] = {
        {"MenuNutritionSummary", &gbMenuNutritionSummary}, {"MenuNutritionExchange", &gbMenuNutritionExchange},
        {"MenuNutritionDietPoints", &gbMenuNutritionDietPoints}, {"ShoppingShowRecipe", &gbShoppingShowRecipe},
        {"ShowLowRecipes", &gbShowLowRecipes},
    };

    DataEnvironment& env = VederID();
    RecordSet& rs = env.rs(QStringLiteral("ZLInfo"));
    if (rs.isOpen())
        rs.close();
    env.run(QStringLiteral("ZLInfo"));
    rs.moveFirst();
    while (!rs.eof()) {
        // Names compare exactly: "showlowrecipes" is not the preference.
        const QString name = rs.value(QStringLiteral("theName")).toString();
        const QVariant value = rs.value(QStringLiteral("theValue"));
        for (const TextKey& k : texts)
            if (name == QLatin1String(k.name))
                *k.var = value.isNull() ? QString() : value.toString();
        for (const FlagKey& k : flags)
            if (name == QLatin1String(k.name))
                *k.var = !value.isNull() && value.toString() == QLatin1String("TRUE");
        rs.moveNext();
    }
    rs.close();
}

void frmSplash::setStatus(const QString& caption)
{
    ui->lblStatus->setTitle(caption);
    ui->lblStatus->repaint();
    Q_EMIT statusShown(QStringLiteral("lblStatus"), caption);
}

void frmSplash::setUpdateStatus(const QString& caption)
{
    ui->lblUpdateStatus->setText(caption);
    ui->lblUpdateStatus->repaint();
    Q_EMIT statusShown(QStringLiteral("lblUpdateStatus"), caption);
}

void frmSplash::setUpdateStatusAlignment(Qt::Alignment alignment)
{
    ui->lblUpdateStatus->setAlignment(alignment);
}

QProgressBar& frmSplash::progressBar()
{
    return *ui->ProgressBar1;
}

void frmSplash::refresh()
{
    repaint();
}
