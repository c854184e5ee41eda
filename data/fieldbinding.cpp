/*
 * Moves values between bound widgets and the current row of a RecordSet. fill() reads each bound
 * column with value() and passes it to setWidgetValue, and writeBack() reads each widget with
 * widgetValue and calls setValue only where the shown text differs from the stored value. Both
 * skip widgets that have been destroyed, because QPointer has turned them null. Both treat a
 * record set that is missing, closed, or at EOF or BOF as having no row.
 */
#include "data/fieldbinding.h"

#include "data/recordset.h"
#include "data/storednumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {
// Null and invalid values show as empty text. Only doubles are reformatted: 15 significant digits
// turn 0.30000000000000004 into 0.3, and every other type uses its own toString().
QString asText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    const StoredNumber n = StoredNumber::of(v);
    if (v.typeId() == QMetaType::Double && n.isNumber()) {
        // Show stored numbers without binary noise (0.1 + 0.2 style tails).
        return QString::number(*n.number(), 'g', 15);
    }
    return v.toString();
}

// Reads the text as a full stamp first, then as a bare date at midnight from its first ten
// characters. Text fitting neither gives an invalid QDateTime, which setWidgetValue does not show.
QDateTime asDateTime(const QVariant& v)
{
    QString t = v.toString();
    QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d;
}
} // namespace

// Pairs are kept in order and never checked for duplicates; fill and writeBack visit them in that
// order.
void FieldBinding::bind(QWidget* widget, const QString& column)
{
    m_bindings.push_back({widget, column});
}

// QDateEdit is a QDateTimeEdit, so it is caught inside that branch and gets a midnight stamp. A
// checked box gives -1 and an unchecked one 0. A combo gives the current item's data when it has
// any, else its shown text. An unknown widget type gives an invalid QVariant.
QVariant FieldBinding::widgetValue(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->toPlainText();
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return e->toPlainText();
    if (auto* e = qobject_cast<QLabel*>(w))
        return e->text();
    if (auto* e = qobject_cast<QCheckBox*>(w))
        return qlonglong(e->isChecked() ? -1 : 0);
    if (auto* e = qobject_cast<QComboBox*>(w)) {
        QVariant d = e->currentData();
        return d.isValid() ? d : QVariant(e->currentText());
    }
    if (auto* e = qobject_cast<QDoubleSpinBox*>(w))
        return e->value();
    if (auto* e = qobject_cast<QSpinBox*>(w))
        return qlonglong(e->value());
    if (auto* e = qobject_cast<QDateTimeEdit*>(w)) {
        if (qobject_cast<QDateEdit*>(w))
            return e->date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        return e->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return {};
}

// Date and time editors are also QAbstractSpinBox, so the spin-box branch excludes them and leaves
// them to the last branch.
void FieldBinding::setWidgetValue(QWidget* w, const QVariant& v)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(asText(v));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(asText(v));
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        e->setPlainText(asText(v));
    else if (auto* e = qobject_cast<QLabel*>(w))
        e->setText(asText(v));
    else if (auto* e = qobject_cast<QCheckBox*>(w))
    {
        // A value that cannot be read is neither yes nor no.
        const StoredNumber n = StoredNumber::of(v);
        e->setTristate(n.isUnreadable());
        e->setCheckState(n.isUnreadable() ? Qt::PartiallyChecked
                                          : (n.number().value_or(0) != 0 ? Qt::Checked : Qt::Unchecked));
    }
    else if (auto* e = qobject_cast<QComboBox*>(w)) {
        // Item data is matched as text first, then item text without regard to case. With no match
        // the index stays -1, and an editable combo shows the value as typed text.
        int i = -1;
        if (v.isValid() && !v.isNull()) {
            for (int k = 0; k < e->count() && i < 0; ++k)
                if (e->itemData(k).isValid() && e->itemData(k).toString() == v.toString())
                    i = k;
            if (i < 0)
                i = e->findText(v.toString(), Qt::MatchFixedString);
        }
        e->setCurrentIndex(i);
        if (i < 0 && e->isEditable())
            e->setEditText(asText(v));
    } else if (auto* e = qobject_cast<QAbstractSpinBox*>(w); e && qobject_cast<QDateTimeEdit*>(w) == nullptr) {
        // A value that cannot be read shows empty, never as 0.
        const std::optional<double> n = StoredNumber::of(v).orBlank(0);
        // A QSpinBox truncates toward zero through int(), so a stored 2.7 shows as 2.
        if (!n)
            e->clear();
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            d->setValue(*n);
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(int(*n));
    }
    else if (auto* e = qobject_cast<QDateTimeEdit*>(w)) {
        // An unreadable date leaves the editor showing whatever it showed before.
        QDateTime d = asDateTime(v);
        if (d.isValid())
            e->setDateTime(d);
    }
}

void FieldBinding::fill()
{
    bool onRow = m_rs && m_rs->isOpen() && !m_rs->eof() && !m_rs->bof();
    for (const Binding& b : m_bindings) {
        if (!b.widget)
            continue;
        // Off a row every widget gets an invalid value, so text widgets empty and combos select
        // nothing.
        setWidgetValue(b.widget, onRow ? m_rs->value(b.column) : QVariant());
    }
}

bool FieldBinding::writeBack()
{
    if (!m_rs || !m_rs->isOpen() || m_rs->eof() || m_rs->bof())
        return false;
    bool wrote = false;
    for (const Binding& b : m_bindings) {
        if (!b.widget)
            continue;
        QVariant now = widgetValue(b.widget);
        QVariant was = m_rs->value(b.column);
        // Values are compared by shown text, so a stored 0.1 and a typed "0.1" count as equal. A
        // null stored value counts as unchanged only while the widget gives empty text, so an
        // unchecked box (0) over a null cell writes 0.
        bool same = (was.isNull() || !was.isValid()) ? now.toString().isEmpty()
                                                      : asText(was) == asText(now);
        if (same)
            continue;
        // Empty text of a number column stores null rather than 0.
        if (now.typeId() == QMetaType::QString && now.toString().isEmpty())
            now = QVariant();
        m_rs->setValue(b.column, now);
        wrote = true;
    }
    // True when at least one setValue call was made.
    return wrote;
}
