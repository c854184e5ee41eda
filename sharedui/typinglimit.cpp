#include "sharedui/typinglimit.h"

#include <QLineEdit>

TypingLimit::TypingLimit(QLineEdit* box, int maxLength)
    : QValidator(box), m_box(box), m_max(maxLength), m_last(box->text())
{
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const
{
    // A text the program set (no edit since) is taken whole.
    if (!m_box->isModified() || input.size() <= m_max || input.size() <= m_last.size()) {
        m_last = input;
        return Acceptable;
    }
    // Typed or pasted: keep what stood before and after the insertion, and
    // as much of the insertion as the limit leaves room for.
    const qsizetype room = std::max<qsizetype>(m_max, m_last.size());
    qsizetype head = 0;
    while (head < m_last.size() && head < input.size() && m_last[head] == input[head])
        ++head;
    qsizetype tail = 0;
    while (tail < m_last.size() - head && tail < input.size() - head
           && m_last[m_last.size() - 1 - tail] == input[input.size() - 1 - tail])
        ++tail;
    const qsizetype kept = head + tail;
    if (kept >= room)
        return Invalid;   // no room: the keystroke or paste is refused
    const QString inserted = input.mid(head, input.size() - head - tail).left(room - kept);
    input = input.left(head) + inserted + input.right(tail);
    pos = int(head + inserted.size());
    m_last = input;
    return Acceptable;
}

void limitTyping(QLineEdit* box, int maxLength)
{
    box->setMaxLength(32767);
    box->setValidator(new TypingLimit(box, maxLength));
}

void limitTypingOnly(QWidget* root)
{
    for (QLineEdit* box : root->findChildren<QLineEdit*>())
        if (box->maxLength() < 32767 && !box->validator())
            limitTyping(box, box->maxLength());
}
