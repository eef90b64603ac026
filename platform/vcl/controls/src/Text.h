// Text conversions between the class library's strings and Qt's. Private to this library.
#pragma once

#include <QString>

#include "SysUtils.h"

inline QString ToQString(const AnsiString& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline AnsiString ToAnsi(const QString& text) { return text.toStdString(); }
