// The planner's lists that could not be read, told in words: each is logged,
// and those of a menu being shown are named together in one message. Values
// of the menu's row that could not be read show empty, marked beside their box.

#include "menus/frmMenu.h"

#include "data/errors.h"
#include "data/recordset.h"
#include "platform/msgbox.h"
#include "sharedui/unreadmark.h"
#include "ui_frmMenu.h"


void frmMenu::tellUnread(const QString& name, const DataError& e, bool kept, bool plural)
{
    // In words; the engine's own text goes to the log.
    const QString words = failureInWords(capitalized(name) + QStringLiteral(" could not be read."), e);
    m_unreadLists.append({name, kept, plural, words});
    if (!m_gatheringUnread)
        tellUnreadLists();
}

void frmMenu::tellUnreadLists()
{
    if (m_unreadLists.isEmpty())
        return;
    QStringList names, kept;
    bool keptPlural = false;
    QString words = m_unreadLists.first().words;
    for (const UnreadList& u : std::as_const(m_unreadLists)) {
        names << u.name;
        if (u.kept) {
            kept << u.name;
            keptPlural = keptPlural || u.plural;
        }
        if (u.words == damageSentence())
            words = u.words;
    }
    m_unreadLists.clear();
    keptPlural = keptPlural || kept.size() > 1;
    QString message = capitalized(namesInWords(names)) + QStringLiteral(" could not be read.");
    if (!kept.isEmpty()) {
        const QString subject = kept.size() == names.size() ? (keptPlural ? QStringLiteral("They") : QStringLiteral("It"))
                                                            : capitalized(namesInWords(kept));
        message += QLatin1Char(' ') + subject
            + (keptPlural ? QStringLiteral(" are shown read-only, and saving the menu leaves them as they are stored.")
                          : QStringLiteral(" is shown read-only, and saving the menu leaves it as it is stored."));
    }
    msgBox(message + QLatin1Char('\r') + words, vbOKOnly | vbExclamation, QStringLiteral("Zestrel"));
}

void frmMenu::showBillTotals()
{
    ui->txtSubTotal->setText(m_doc.subTotalUnread ? QString() : m_doc.subTotal.text());
    ui->txtTotal->setText(m_doc.totalUnread ? QString() : m_doc.total.text());
    markUnread(ui->txtSubTotal, m_doc.subTotalUnread);
    markUnread(ui->txtTax, m_doc.taxUnread);
    markUnread(ui->txtTotal, m_doc.totalUnread);
}
