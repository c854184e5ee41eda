#include "sharedui/typinglimit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int kNoLimit = 32767;   // QLineEdit's own default: no limit

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A box without a rule of its own gets the one-line rule when it is first
// shown: grid cell editors are made and shown long after their window.
class OneLineBoxes : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Polish)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                take(box);
        return false;
    }

public:
    static void take(QLineEdit* box)
    {
        // A spin or date box edits through a line edit with its own validator.
        if (box->validator() || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            return;
        limitTyping(box, box->maxLength());
    }
};

} // namespace

TypingLimit::TypingLimit(QLineEdit* box, int maxLength)
    : QValidator(box), m_box(box), m_max(maxLength), m_last(box->text())
{
    // The line edit takes a text the rule changed as if it were set: it
    // stays an edit of the user's, as the leaving checks see it.
    connect(box, &QLineEdit::textEdited, this, [this] {
        if (m_changed) {
            m_changed = false;
            m_box->setModified(true);
        }
    });
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const
{
    // A text the program set (no edit since) is taken whole.
    if (!m_box->isModified()) {
        m_last = input;
        return Acceptable;
    }
    // Typed or pasted: keep what stood before and after the insertion, which
    // ends at the cursor.
    qsizetype tail = 0;
    const qsizetype after = std::clamp<qsizetype>(input.size() - pos, 0, input.size());
    while (tail < after && tail < m_last.size()
           && m_last[m_last.size() - 1 - tail] == input[input.size() - 1 - tail])
        ++tail;
    qsizetype head = 0;
    while (head < m_last.size() - tail && head < input.size() - tail && m_last[head] == input[head])
        ++head;
    const QString came = input.mid(head, input.size() - head - tail);
    QString inserted = oneLineText(came, head == 0, tail == 0);
    const qsizetype kept = head + tail;
    const qsizetype size = kept + inserted.size();
    if (size > m_max && size > m_last.size()) {
        // As much of the insertion as the limit leaves room for.
        const qsizetype room = std::max<qsizetype>(m_max, m_last.size());
        if (kept >= room)
            return Invalid;   // no room: the keystroke or paste is refused
        inserted = inserted.left(room - kept);
    } else if (inserted == came) {
        m_last = input;
        return Acceptable;
    }
    input = input.left(head) + inserted + input.right(tail);
    pos = int(head + inserted.size());
    m_last = input;
    m_changed = true;
    return Acceptable;
}

QString oneLineText(const QString& text, bool atStart, bool atEnd)
{
    QString out;
    out.reserve(text.size());
    bool gap = false;
    for (QChar c : text) {
        if (isControl(c)) {
            gap = true;
            continue;
        }
        if (gap && !(atStart && out.isEmpty()))
            out += QLatin1Char(' ');
        gap = false;
        out += c;
    }
    if (gap && !atEnd && !(atStart && out.isEmpty()))
        out += QLatin1Char(' ');
    return out;
}

void limitTyping(QLineEdit* box, int maxLength)
{
    if (box->maxLength() != kNoLimit) {
        // Setting the length sets the text again, with the cursor at its end.
        const int at = box->cursorPosition();
        box->setMaxLength(kNoLimit);
        box->setCursorPosition(at);
    }
    box->setValidator(new TypingLimit(box, maxLength));
}

void limitTypingOnly(QWidget* root)
{
    for (QLineEdit* box : root->findChildren<QLineEdit*>())
        if (box->maxLength() < kNoLimit && !box->validator())
            limitTyping(box, box->maxLength());
}

void keepBoxesOnOneLine()
{
    static QPointer<OneLineBoxes> filter;
    if (filter)
        return;
    filter = new OneLineBoxes;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
    // Boxes already shown were polished before the rule was there.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = qobject_cast<QLineEdit*>(w); box && box->testAttribute(Qt::WA_WState_Polished))
            OneLineBoxes::take(box);
}
