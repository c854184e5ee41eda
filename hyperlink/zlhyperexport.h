#pragma once
// Symbols the shared library ZLHyper offers to the program.

#include <QtGlobal>

#if defined(ZLHYPER_LIBRARY)
#define ZLHYPER_EXPORT Q_DECL_EXPORT
#else
#define ZLHYPER_EXPORT Q_DECL_IMPORT
#endif
