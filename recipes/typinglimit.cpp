#include "recipes/typinglimit.h"

#include <QLineEdit>

namespace {

// Undoes an edit that makes the text longer than the limit and than the text
// before it.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* box, int limit)
        : QObject(box)
        , m_limit(limit)
        , m_now(box->text())
    {
        // An edit is told before the change of text: m_now is the text before it.
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
            if (text.size() <= qMax<qsizetype>(m_limit, m_now.size()))
                return;
            const QString before = m_now;
            const int cursor = box->cursorPosition() - int(text.size() - before.size());
            box->setText(before);
            box->setCursorPosition(qBound(0, cursor, int(before.size())));
        });
        // The box's own text: a change undone above is still told afterwards.
        connect(box, &QLineEdit::textChanged, this, [this, box] { m_now = box->text(); });
    }

private:
    int m_limit;
    QString m_now;
};

} // namespace

void limitTypingOnly(QLineEdit* box)
{
    const int limit = box->maxLength();
    if (limit >= 32767)
        return;
    box->setMaxLength(32767);
    new TypingLimit(box, limit);
}
