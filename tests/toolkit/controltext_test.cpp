// Text boxes beyond their text: looks of stretches, the cursor held inside the text, choices offered at the
// cursor, and choosing one, which edits the text as the user would and raises the box's Change event.
#include "recorder.h"

#include "data/errors.h"
#include "toolkit/control.h"
#include "toolkit/events.h"
#include "toolkit/form.h"

#include <gtest/gtest.h>

namespace {

// Works on one text box and watches it two ways: the recorder notes which properties the observer
// is told of, and the handler keeps the box's text at each Change event. The box is added by its
// member initialiser, before the constructor's body connects either, so its creation shows in
// neither list; form must therefore stay declared above box. Calling told() also empties the
// recorder, so each call covers the time since the one before.
struct TextBoxFixture : ::testing::Test {
    TextBoxFixture()
    {
        form.setObserver(&recorder);
        form.setHandler([this](Control* c, const Event& e) {
            if (c == &box && e.type == EventType::Change)
                changes.push_back(box.text());
        });
    }
    std::vector<Property> told()
    {
        std::vector<Property> out;
        for (const Recorder::Change& c : recorder.changes)
            out.push_back(c.property);
        recorder.changes.clear();
        return out;
    }
    Recorder recorder;
    Form form{"frmTest"};
    Control& box = form.add(ControlKind::TextBox, "Text1");
    std::vector<QString> changes;
};

// Positions run from 0 to the text's length: "lade02" allows 0 to 6, so 99 becomes 6, and -3
// becomes 0.
TEST_F(TextBoxFixture, TheCursorStaysInsideTheText)
{
    box.setText("lade02");
    box.setCursorPosition(4);
    EXPECT_EQ(box.cursorPosition(), 4);
    box.setCursorPosition(99);
    EXPECT_EQ(box.cursorPosition(), 6);
    box.setText("la");
    EXPECT_EQ(box.cursorPosition(), 2) << "a shorter text takes the cursor along";
    box.setCursorPosition(-3);
    EXPECT_EQ(box.cursorPosition(), 0);
}

TEST_F(TextBoxFixture, LooksAndChoicesAreToldOnlyWhenTheyChange)
{
    const QList<TextSpan> spans{{0, 4, 0xA00000, true, false}, {4, 2, -1, false, true}};
    box.setTextSpans(spans);
    box.setTextSpans(spans);
    EXPECT_EQ(told(), std::vector<Property>{Property::TextSpans});
    const TextChoices choices{4, 0, {{"01", "01 – Lichtung"}}};
    box.offerChoices(choices);
    box.offerChoices(choices);
    box.dismissChoices();
    // Two entries for three calls: the first offer and the dismissal; the equal second offer is
    // silent.
    EXPECT_EQ(told(), (std::vector<Property>{Property::Choices, Property::Choices}));
}

TEST_F(TextBoxFixture, AChoiceReplacesItsStretchAndIsAChangeAsTypingIs)
{
    box.setText("Mult2;la;mesgA");
    // The stretch starts at 6, after "Mult2;", and is 2 long, the "la". Choosing "lade" puts the
    // cursor behind it, at 6 + 4 = 10.
    box.offerChoices(TextChoices{6, 2, {{"lade", "lade – wechselt zu dem Ort"}, {"lang", ""}}});
    box.chooseChoice(0);
    EXPECT_EQ(box.text(), "Mult2;lade;mesgA");
    EXPECT_EQ(box.cursorPosition(), 10);
    EXPECT_TRUE(box.choices().choices.isEmpty());
    // One entry only, so setText above raised no Change event, while choosing did.
    EXPECT_EQ(changes, std::vector<QString>{"Mult2;lade;mesgA"});
    EXPECT_THROW(box.chooseChoice(0), RuntimeError) << "nothing is offered any more";
}

TEST_F(TextBoxFixture, AListTakesAllItsItemsAtOnce)
{
    Control& list = form.add(ControlKind::ListBox, "List1");
    // Discards what adding the list reported.
    told();
    list.setListItems({"a", "b", "c"});
    list.setListIndex(2);
    // The same items again neither report nor disturb the chosen index.
    list.setListItems({"a", "b", "c"});
    EXPECT_EQ(told(), (std::vector<Property>{Property::ListItems, Property::ListIndex}));
    list.setListItems({"a"});
    EXPECT_EQ(list.listIndex(), -1) << "a choice past the end is dropped";
}

} // namespace
