#pragma once
// MD5 digest of a text, taken as one byte per character (the low 8 bits of
// each 16-bit character code), as 32 lower-case hexadecimal digits.

#include <QString>

class CMD5 {
public:
    QString MD5(const QString& sMessage) const;
};
