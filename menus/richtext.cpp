/*
 * Writes plain text as a small RTF subset, and shows such RTF in a QTextEdit. rtfText escapes
 * backslashes and braces and turns line breaks into \line. showRichText walks the RTF once and
 * keeps a stack of bold, underline and size states, one per brace group. It collects plain text in
 * a buffer and inserts it with the current format whenever a brace or a control word interrupts
 * it.
 */
#include "menus/richtext.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVector>

namespace {
struct State {
    bool bold = false;
    bool underline = false;
    // Font size in half points; the default is 24.
    int halfPoints = 24;
};
} // namespace

QString rtfText(const QString& value)
{
    QString out;
    out.reserve(value.size());
    QString v = value;
    // CRLF is folded first, so one break gives one \line, not two.
    v.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    v.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QChar c : v) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += QLatin1Char('\\');
        if (c == u'\n')
            out += QStringLiteral("\\line ");
        else
            out += c;
    }
    return out;
}

void showRichText(QTextEdit* view, const QString& rtf)
{
    view->clear();
    QTextDocument* doc = view->document();
    QTextCursor cur(doc);
    // A view font set in pixels reports no point size, so 9 points is used.
    const double base = view->font().pointSizeF() > 0 ? view->font().pointSizeF() : 9.0;
    QVector<State> stack{State{}};
    int indent = 0;

    auto charFormat = [&] {
        QTextCharFormat f;
        const State& s = stack.last();
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontUnderline(s.underline);
        // halfPoints 24 gives twice the view's size and \fs12 gives the view's own size: with a
        // 9-point base, that is 18 and 9.
        f.setFontPointSize(base * s.halfPoints / 12.0);
        return f;
    };
    // Every \par ends the paragraph written so far, the first one too.
    auto newParagraph = [&] {
        QTextBlockFormat b;
        // The \li value is divided by 15: \li720 gives a margin of 48.
        b.setLeftMargin(indent / 15.0);
        cur.insertBlock(b);
    };
    auto applyIndent = [&] {
        QTextBlockFormat b = cur.blockFormat();
        b.setLeftMargin(indent / 15.0);
        cur.setBlockFormat(b);
    };

    QString text;
    auto flush = [&] {
        if (!text.isEmpty())
            cur.insertText(text, charFormat());
        text.clear();
    };

    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            flush();
            // A group starts from a copy of the enclosing state, so any change made inside it ends
            // at its closing brace.
            stack.push_back(stack.last());
        } else if (c == u'}') {
            flush();
            // The bottom state is never popped, so an unmatched closing brace changes nothing.
            if (stack.size() > 1)
                stack.pop_back();
        } else if (c == u'\\') {
            // A backslash before a non-letter takes that character literally, which reads back the
            // escapes that rtfText writes.
            if (i + 1 < rtf.size() && !rtf.at(i + 1).isLetter()) {
                text += rtf.at(++i);   // \\ \{ \}
                continue;
            }
            flush();
            qsizetype j = i + 1;
            while (j < rtf.size() && rtf.at(j).isLetter())
                ++j;
            const QString word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            // An optional minus and digits form the parameter; without digits, hasNum is false and
            // n is 0.
            if (k < rtf.size() && rtf.at(k) == u'-')
                ++k;
            while (k < rtf.size() && rtf.at(k).isDigit())
                ++k;
            const QString num = rtf.mid(j, k - j);
            const bool hasNum = !num.isEmpty();
            const int n = num.toInt();
            if (k < rtf.size() && rtf.at(k) == u' ')
                ++k;   // the delimiting blank belongs to the control word
            i = k - 1;
            State& s = stack.last();
            if (word == QLatin1String("par")) {
                newParagraph();
            } else if (word == QLatin1String("line")) {
                cur.insertText(QString(QChar::LineSeparator), charFormat());
            } else if (word == QLatin1String("pard")) {
                indent = 0;
                applyIndent();
            } else if (word == QLatin1String("plain")) {
                // Resets only the current group's state, not the indent.
                s = State{};
            } else if (word == QLatin1String("b")) {
                // Without a number the style turns on; \b0 turns it off.
                s.bold = !hasNum || n != 0;
            } else if (word == QLatin1String("ul")) {
                s.underline = !hasNum || n != 0;
            } else if (word == QLatin1String("ulnone")) {
                s.underline = false;
            } else if (word == QLatin1String("fs")) {
                s.halfPoints = hasNum ? n : 24;
            } else if (word == QLatin1String("li")) {
                // The indent is not part of the group state: it lasts until \pard or another \li.
                indent = n;
                applyIndent();
            } else if (word == QLatin1String("tab")) {
                text += QLatin1Char('\t');
            }
        } else if (c != u'\r' && c != u'\n') {
            // Raw CR and LF in the source are dropped, so only \par and \line break the text.
            text += c;
        }
    }
    flush();
    view->moveCursor(QTextCursor::Start);
}
