#pragma once
// Binds a window's widgets to columns of a record set's current row: fill()
// shows the row, writeBack() puts changed widget values into the row.
// Supported: QLineEdit, QTextEdit, QPlainTextEdit, QLabel, QCheckBox (-1/0),
// QComboBox (by item data when items carry data, else by text), QSpinBox,
// QDoubleSpinBox, QDateEdit and QDateTimeEdit.

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

class QWidget;
class RecordSet;

class FieldBinding {
public:
    FieldBinding() = default;
    explicit FieldBinding(RecordSet* rs) : m_rs(rs) {}

    void setRecordSet(RecordSet* rs) { m_rs = rs; }
    RecordSet* recordSet() const { return m_rs; }
    void bind(QWidget* widget, const QString& column);

    // Shows the current row (empties the widgets at EOF/BOF).
    void fill();
    // Writes widgets whose value differs from the row into the row. Returns
    // whether anything was written.
    bool writeBack();

    static QVariant widgetValue(QWidget* w);
    static void setWidgetValue(QWidget* w, const QVariant& v);

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString column;
    };
    RecordSet* m_rs = nullptr;
    QVector<Binding> m_bindings;
};
