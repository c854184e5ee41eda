#pragma once
// A box's maximum length limits what the user types, never a value the
// program gives it: a longer stored text is shown whole and stays whole until
// the user edits it, and an edit may shorten it but never lengthen it past
// the limit. QLineEdit's own maxLength would cut the stored text on setText.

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
};

// Limits the typing of one box to maxLength characters.
void limitTyping(QLineEdit* box, int maxLength);
// Moves the maximum length of every line edit under `root` (as its form set
// it) to a typing limit.
void limitTypingOnly(QWidget* root);
