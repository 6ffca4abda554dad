// Errors: the one exception type of the system. Conversions, picture and pointer loading, property
// assignment and the skin builder throw RuntimeError with a German message that names what failed (the
// file, the entry and the field where the caller knows them). The event boundary of the window turns an
// uncaught one into a single message box (app/events.h).
#pragma once

#include <QString>
#include <stdexcept>

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
