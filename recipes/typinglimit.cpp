#include "recipes/typinglimit.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Lets an edit through when the text stays within the limit or grows no
// longer than the box's text before it.
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* box, int limit)
        : QValidator(box)
        , m_limit(limit)
        , m_length(int(box->text().size()))
    {
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_length = int(text.size()); });
    }

    State validate(QString& input, int&) const override
    {
        return input.size() <= qMax(m_limit, m_length) ? Acceptable : Invalid;
    }

private:
    int m_limit;
    int m_length;
};

} // namespace

void limitTypingOnly(QLineEdit* box)
{
    const int limit = box->maxLength();
    if (limit >= 32767 || box->validator())
        return;
    box->setMaxLength(32767);
    box->setValidator(new TypingLimit(box, limit));
}
