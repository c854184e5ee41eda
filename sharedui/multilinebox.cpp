#include "sharedui/multilinebox.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Inside a document a line break is a block or line separator, never a
// control character; \n and \r are kept for texts outside one.
bool isStray(QChar c)
{
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
}

const char* const kWatched = "zlMultiLineText";

// Cleans what came into `doc` at [pos, pos + added). The program's own
// texts come in with undo turned off (setPlainText and setHtml switch it
// off while they fill the document); an edit of the user's is undoable.
void clean(QTextDocument* doc, const QPointer<QWidget>& box, int pos, int added)
{
    static bool cleaning = false;
    if (cleaning || added <= 0 || !doc->isUndoRedoEnabled())
        return;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box.data()); plain && plain->isReadOnly())
        return;
    if (auto* rich = qobject_cast<QTextEdit*>(box.data()); rich && rich->isReadOnly())
        return;
    const int end = std::min(pos + added, doc->characterCount() - 1);
    if (end <= pos)
        return;
    QTextCursor cursor(doc);
    cursor.setPosition(pos);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QString came = cursor.selectedText();
    if (std::none_of(came.cbegin(), came.cend(), isStray))
        return;
    cleaning = true;
    // One undo step with the edit itself; from the last run back, so the
    // earlier positions hold.
    cursor.joinPreviousEditBlock();
    for (qsizetype i = came.size(); i > 0;) {
        if (!isStray(came[i - 1])) {
            --i;
            continue;
        }
        const qsizetype runEnd = i;
        while (i > 0 && isStray(came[i - 1]))
            --i;
        cursor.setPosition(pos + int(i));
        cursor.setPosition(pos + int(runEnd), QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral(" "));
    }
    cursor.endEditBlock();
    cleaning = false;
}

void watch(QWidget* box, QTextDocument* doc)
{
    if (!doc || doc->property(kWatched).toBool())
        return;
    doc->setProperty(kWatched, true);
    const QPointer<QWidget> owner(box);
    QObject::connect(doc, &QTextDocument::contentsChange, doc,
                     [doc, owner](int pos, int, int added) { clean(doc, owner, pos, added); });
}

void take(QWidget* w)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        watch(plain, plain->document());
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        watch(rich, rich->document());
}

// A box gets the rule when it is first shown, made before or after it.
class MultiLineBoxes : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Polish && watched->isWidgetType())
            take(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

QString multiLineText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool gap = false;
    for (QChar c : text) {
        if (isStray(c)) {
            gap = true;
            continue;
        }
        if (gap)
            out += u' ';
        gap = false;
        out += c;
    }
    if (gap)
        out += u' ';
    return out;
}

void keepMultiLineBoxesText()
{
    static QPointer<MultiLineBoxes> filter;
    if (filter)
        return;
    filter = new MultiLineBoxes;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
    for (QWidget* w : QApplication::allWidgets())
        if (w->testAttribute(Qt::WA_WState_Polished))
            take(w);
}
