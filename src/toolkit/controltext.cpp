// Text boxes beyond their text: the looks of stretches of it (the editor's highlighting), the cursor, and the
// choices offered at the cursor (completion). The backend draws the looks and shows the choices; choosing one
// is the model's own edit, so the game sees it as it sees typing.
#include "toolkit/control.h"

#include "data/errors.h"
#include "toolkit/events.h"
#include "toolkit/form.h"

#include <algorithm>

void Control::setTextSpans(const QList<TextSpan>& spans)
{
    if (spans == spans_)
        return;
    spans_ = spans;
    changed(Property::TextSpans);
}

void Control::setCursorPosition(qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text_.size());
    if (position == cursor_)
        return;
    cursor_ = position;
    changed(Property::Cursor);
}

void Control::offerChoices(const TextChoices& choices)
{
    if (choices == choices_)
        return;
    choices_ = choices;
    changed(Property::Choices);
}

void Control::chooseChoice(int i)
{
    if (i < 0 || i >= choices_.choices.size())
        throw RuntimeError(QStringLiteral("Ungültige Auswahl: %1").arg(i));
    const TextChoices offered = choices_;
    const QString& chosen = offered.choices[i].text;
    const qsizetype start = std::clamp<qsizetype>(offered.start, 0, text_.size());
    const qsizetype length = std::clamp<qsizetype>(offered.length, 0, text_.size() - start);
    dismissChoices();
    setText(QString(text_).replace(start, length, chosen));
    setCursorPosition(start + chosen.size());
    Event change;
    change.type = EventType::Change;
    form().raise(this, change);
}
