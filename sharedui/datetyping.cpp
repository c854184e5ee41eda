#include "sharedui/datetyping.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TypedSeparators : public QObject {
public:
    explicit TypedSeparators(QDateTimeEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) {
            m_digitPart = -1;
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(e)->text();
        const QChar c = text.size() == 1 ? text.at(0) : QChar();
        // With the whole text selected (Ctrl+A, a drag over it) the box
        // takes no digit and leaves the first part as it was: a new date
        // typed over the old one starts in its first part instead.
        if (c.isDigit() && wholeTextSelected()) {
            m_box->setSelectedSection(m_box->sectionAt(0));
            m_digitPart = -1;
        }
        const int part = m_box->currentSectionIndex();
        const bool movedOn = m_digitPart >= 0 && part > m_digitPart;
        m_digitPart = c.isDigit() ? part : -1;
        return movedOn && !c.isNull() && !c.isLetterOrNumber() && m_box->displayFormat().contains(c);
    }

private:
    bool wholeTextSelected() const
    {
        const QLineEdit* edit = m_box->findChild<QLineEdit*>();
        return edit && m_box->sectionCount() > 1 && edit->hasSelectedText()
               && edit->selectedText() == edit->text();
    }

    QDateTimeEdit* m_box;
    int m_digitPart = -1;   // the part the last key, a digit, was typed into
};

} // namespace

void takeTypedDates(QDateTimeEdit* box)
{
    box->installEventFilter(new TypedSeparators(box));
}
