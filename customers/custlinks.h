#pragma once
// What the customer windows reach outside their own module: the mail link,
// and the small helpers their lists share.

#include <QString>

class QWidget;

namespace custlinks {

// The mail link of the customer editor: the library's hyperlink label when
// it is registered, else a plain label that opens its address itself.
QWidget* createMailLink(QWidget* parent);
// Sets the link's address ("mailto:..."); opening it ignores the shell's answer.
void setMailLinkUrl(QWidget* link, const QString& url);
// The link's address for an e-mail address as typed: "mailto:" and the address.
QString mailtoUrl(const QString& address);
// True when `link` is the plain stand-in, which the window must click itself.
bool isPlainMailLink(const QWidget* link);
void openMailLink(const QString& url);

// The number at the start of a list key ("12C" -> 12).
qint32 keyId(const QString& key);

// Hourglass for the length of a scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    void done();

private:
    bool m_on = true;
};

} // namespace custlinks
