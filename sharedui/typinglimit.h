#pragma once
// What the user types or pastes into a one-line box. A box's maximum length
// limits what the user types, never a value the program gives it: a longer
// stored text is shown whole and stays whole until the user edits it, and an
// edit may shorten it but never lengthen it past the limit. QLineEdit's own
// maxLength would cut the stored text on setText. And a one-line box holds
// what it shows: text put in by the user (typed, pasted, dropped, inserted by
// Edit > Paste) has each run of line breaks and other control characters as
// one blank, none at either end of the value; a stored value the program
// gives the box is kept as it is, line breaks included.

#include <QValidator>

class QLineEdit;
class QWidget;

class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* box, int maxLength);

    int maxLength() const { return m_max; }
    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* m_box;
    int m_max;
    mutable QString m_last;   // the text last taken, given or typed
    mutable bool m_changed = false;   // the last edit was cut or cleaned
};

// `text` put into a one-line box: each run of control characters (CR, LF,
// tab...) one blank, none at the start of the box's value (`atStart`: the text
// goes in at its start) nor at its end (`atEnd`).
QString oneLineText(const QString& text, bool atStart = true, bool atEnd = true);

// Limits the typing of one box to maxLength characters.
void limitTyping(QLineEdit* box, int maxLength);
// Moves the maximum length of every line edit under `root` (as its form set
// it) to a typing limit.
void limitTypingOnly(QWidget* root);
// From now on, every line edit of the program (editable combo boxes and grid
// cell editors included) keeps what the user puts in on one line, as above;
// a box given a limit of its own keeps it. Safe to call more than once.
void keepBoxesOnOneLine();
