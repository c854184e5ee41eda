#pragma once
// One run of a report: a preview (with any print from it), a print, or an
// export, from the report chooser. What the run could not read (text another
// program wrote where a number belongs), the staging and the layout print
// empty and name here; the run says so in one message, the first time the
// report is put out.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ReportRun {
public:
    // `report` as the chooser lists it; the run going on until destroyed.
    explicit ReportRun(const QString& report);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // A value of `record` ("Ann Lee 3/1/2024, Pot Roast") in `column`
    // ("Servings") that could not be read, and what the report does instead
    // ("left empty"); each record and column once. Nothing when no run goes on.
    static void unread(const QString& record, const QString& column,
                       const QString& instead = QStringLiteral("left empty"));
    // Shows the message of the run going on, once, when it met a value it
    // could not read.
    static void tell();

    // "Ann Lee 3/1/2024, Pot Roast: Servings, left empty", in the order met.
    QStringList named() const;
    // The message: the report, then up to five values and how many more;
    // empty when every value could be read.
    QString message() const;

private:
    struct Value {
        QString record, column, instead;
    };
    QString m_report;
    QList<Value> m_values;
    bool m_told = false;
    ReportRun* m_outer = nullptr;
};

// A record named by the values that name it (a title; a customer's name and
// a service date), as the reports print them, joined by blanks.
QString recordName(const QVariantList& values);
