// The help pages: every topic a window leads to exists, and every link and
// picture in the pages resolves.

#include "testenv.h"

#include "data/standardcatalogue.h"
#include "tools/helptour.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QWidget>

namespace {

// The path is fixed at compile time from ZL_RESOURCES_DIR plus "/help", so every helper below
// reads the same folder.
QDir helpFolder()
{
    return QDir(QStringLiteral(ZL_RESOURCES_DIR "/help"));
}

QString readPage(const QString& name)
{
    QFile f(helpFolder().filePath(name));
    // A page that cannot be opened reads as an empty string, so it fails the title check instead
    // of stopping the test.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList pages()
{
    // Bare file names of regular *.html files sorted by name; links are compared against these
    // exact names.
    return helpFolder().entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// The values of an attribute (href, src) in a page, in order.
QStringList attributes(const QString& html, const char* attribute)
{
    QStringList out;
    // Only double-quoted values are found; single-quoted or unquoted ones are skipped. For <a
    // href="14100.html#top"> the capture is 14100.html#top.
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(QLatin1String(attribute)),
                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(html); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

bool hasAnchor(const QString& html, const QString& anchor)
{
    // A plain text search, so only double-quoted id or name attributes spelled exactly id="x" or
    // name="x" are seen.
    return html.contains(QStringLiteral("id=\"%1\"").arg(anchor)) || html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

class HelpPagesTest : public ProgramFolderTest {};

} // namespace

TEST_F(HelpPagesTest, EveryHelpContextOfTheWindowsHasItsPage)
{
    // The standard catalogue goes into the file first so the toured windows open with data in
    // them.
    insertStandardCatalogue(VederID().deVidur().handle());
    const HelpSample sample = addHelpSample();
    QSet<int> ids;
    QStringList visited;
    // Called once per window with its name; the window and every descendant object are searched,
    // since an id may sit on either.
    tourHelpWindows(sample, [&](QWidget* window, const QString& name) {
        visited << name;
        QList<QObject*> objects{window};
        objects += window->findChildren<QObject*>();
        // toInt gives 0 for a missing property, and 0 is skipped, so objects without an id add
        // nothing.
        for (const QObject* o : objects)
            if (const int id = o->property("helpContextId").toInt())
                ids.insert(id);
    });
    // Guards the comparison below: a tour that skipped a window would leave ids short and make its
    // pages look unreached.
    for (const char* window : {"main", "customer-list", "menu-list", "recipe-list", "costing-calculator",
                               "ingredient-list", "ingredient"})
        EXPECT_TRUE(visited.contains(QLatin1String(window))) << window;

    // The numbered pages are exactly the topics the windows lead to.
    QSet<int> numbered;
    for (const QString& page : pages())
        if (const int id = QFileInfo(page).completeBaseName().toInt())
            numbered.insert(id);
    for (int id : ids)
        EXPECT_TRUE(numbered.contains(id)) << "no page for help context " << id;
    for (int id : numbered)
        EXPECT_TRUE(ids.contains(id)) << "no window leads to page " << id;
}

TEST(HelpPagesFolder, LinksAndPicturesResolveAndTheContentsListsEveryPage)
{
    const QStringList all = pages();
    ASSERT_TRUE(all.contains(QStringLiteral("index.html")));
    for (const QString& page : all) {
        SCOPED_TRACE(page.toStdString());
        const QString html = readPage(page);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << "untitled";
        for (const QString& href : attributes(html, "href")) {
            const QUrl url(href);
            // Outside links (https, mailto) are not followed.
            if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("mailto"))
                continue;
            // Any other scheme, such as http or file, fails here, and the link is still checked as
            // a path below.
            EXPECT_TRUE(url.scheme().isEmpty()) << "link leaves the help folder: " << href.toStdString();
            // A fragment-only link such as "#top" has an empty path and points into its own page.
            const QString target = url.path().isEmpty() ? page : url.path();
            // Compared with bare file names, so a link with a folder part such as "sub/a.html"
            // counts as broken.
            if (!all.contains(target)) {
                ADD_FAILURE() << "broken link: " << href.toStdString();
                continue;
            }
            // The target is read again for each fragment link, including links back into the same
            // page.
            if (url.hasFragment())
                EXPECT_TRUE(hasAnchor(readPage(target), url.fragment())) << "no anchor: " << href.toStdString();
        }
        // Picture paths resolve against the help folder; QImage is null both when the file is
        // missing and when it cannot be decoded.
        for (const QString& src : attributes(html, "src"))
            EXPECT_FALSE(QImage(helpFolder().filePath(src)).isNull()) << "missing picture: " << src.toStdString();
    }
    // Every other page must be linked from the contents by its bare name; "a.html#x" does not
    // count, because contains compares whole strings.
    const QStringList listed = attributes(readPage(QStringLiteral("index.html")), "href");
    for (const QString& page : all)
        if (page != QLatin1String("index.html"))
            EXPECT_TRUE(listed.contains(page)) << page.toStdString() << " is not in the contents";
}
