// Locales for tests: numbers the game reads from files and writes into them follow the user's locale (a
// decimal comma on a German system), so a test that depends on it sets it for its own lifetime.
#pragma once

#include <QLocale>

// Sets the default locale for as long as it lives, then puts the old one back.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale saved_; // taken before the constructor's body sets the new one
};

// A German user's locale: "1,5" is one and a half.
struct GermanLocale : LocaleScope {
    GermanLocale() : LocaleScope(QLocale(QLocale::German, QLocale::Germany)) {}
};
