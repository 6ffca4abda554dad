// Failure messages of GoogleTest show texts as texts: the printer finds this through QString's own (global)
// namespace.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
