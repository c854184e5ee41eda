#pragma once
// A window checked in the C locale and in three whose captions and dates run
// long (Dutch, French, German), at the size it opens at and at its smallest.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QWidget>

#include <functional>

inline void checkAtOpeningAndSmallestSizes(const std::function<QWidget*()>& open,
                                           const std::function<void(QWidget*)>& check,
                                           const std::function<void(QWidget*)>& close)
{
    const QLocale saved;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Dutch, QLocale::Netherlands),
                                  QLocale(QLocale::French, QLocale::France), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        QWidget* window = open();
        QApplication::processEvents();
        for (const bool smallest : {false, true}) {
            SCOPED_TRACE(locale.name().toStdString() + (smallest ? " smallest" : " opening"));
            if (smallest) {
                window->resize(1, 1);
                QApplication::processEvents();
                EXPECT_EQ(window->size(), window->minimumSize());
            }
            check(window);
        }
        close(window);
    }
    QLocale::setDefault(saved);
}
