// Controls: what each setter tells the observer, the values setters refuse or hold, units and inner sizes,
// and setting properties from the text of game files.
#include "support/locale_scope.h"
#include "recorder.h"

#include "data/errors.h"
#include "toolkit/colour.h"
#include "toolkit/control.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Puts tables of cases through the controls of one form and checks what came of each: the
// notifications that reached the recorder, the value read back, or the RuntimeError thrown.
// GoogleTest builds a new fixture for each test, so tests share no form or recorder, while the
// rows of one test do. Where leftovers from an earlier row could matter, a row adds a control of
// its own or sets every property its result depends on. Tests that compare notifications clear the
// recorder after the setup, since it collects from the whole form.
struct ControlFixture : ::testing::Test {
    ControlFixture() { form.setObserver(&recorder); }
    Recorder recorder; // outlives the form, which tells it of its end
    Form form{"frmTest"};
};

struct SetterCase {
    const char* name;
    ControlKind kind;
    std::function<void(Control&)> set; // applied twice
    // What both calls report together, in order: empty if the value was there from the start, one
    // entry if the second call finds nothing left to change, two if each call reports.
    std::vector<Property> expected;
};

// The rows lean on the values a new control starts with: an empty caption, the font Tahoma, an
// enabled timer. That is why disabling a timer expects one entry, not none: the first call stops
// it and the second is silent. Volume 150 also gives one entry, because the second call compares
// the held 100 with the 100 already stored.
const SetterCase kSetters[] = {
    {"a new caption notifies once", ControlKind::CommandButton, [](Control& c) { c.setCaption("OK"); },
     {Property::Caption}},
    {"the caption it already has is silent", ControlKind::CommandButton, [](Control& c) { c.setCaption(""); }, {}},
    {"four geometry values notify once", ControlKind::Image, [](Control& c) { c.setGeometry(1, 2, 3, 4); },
     {Property::Geometry}},
    {"one side of the geometry", ControlKind::Label, [](Control& c) { c.setWidth(99); }, {Property::Geometry}},
    {"font size", ControlKind::Label, [](Control& c) { c.setFontSize(12); }, {Property::Font}},
    {"the font it already has is silent", ControlKind::Label, [](Control& c) { c.setFontName("Tahoma"); }, {}},
    {"hiding", ControlKind::CommandButton, [](Control& c) { c.setVisible(false); }, {Property::Visible}},
    {"disabling a button", ControlKind::CommandButton, [](Control& c) { c.setEnabled(false); }, {Property::Enabled}},
    {"back colour", ControlKind::PictureBox, [](Control& c) { c.setBackColor(255); }, {Property::BackColor}},
    {"border style", ControlKind::PictureBox, [](Control& c) { c.setBorderStyle(1); }, {Property::BorderStyle}},
    {"tool tip", ControlKind::PictureBox, [](Control& c) { c.setToolTip("Schlüssel"); }, {Property::ToolTip}},
    {"pointer", ControlKind::Image, [](Control& c) { c.setPointer(Pointer{Pointer::Shape::Cross, {}, {}, {}}); },
     {Property::Pointer}},
    {"centred", ControlKind::Label, [](Control& c) { c.setCentred(true); }, {Property::Alignment}},
    {"every interval restarts a timer", ControlKind::Timer, [](Control& c) { c.setInterval(100); },
     {Property::Timer, Property::Timer}},
    {"enabling a running timer restarts it", ControlKind::Timer, [](Control& c) { c.setEnabled(true); },
     {Property::Timer, Property::Timer}},
    {"disabling a stopped timer is silent", ControlKind::Timer, [](Control& c) { c.setEnabled(false); },
     {Property::Timer}},
    {"volume above 100 is held", ControlKind::MediaPlayer, [](Control& c) { c.setVolume(150); },
     {Property::Volume}},
    {"loop", ControlKind::MediaPlayer, [](Control& c) { c.setLoop(true); }, {Property::Loop}},
};

TEST_F(ControlFixture, SettersNotifyOnlyWhatChanged)
{
    for (const SetterCase& row : kSetters) {
        SCOPED_TRACE(row.name);
        // A new control for each row, so that the row starts from the defaults and not from what
        // an earlier row set.
        Control& c = form.add(row.kind, row.name);
        // Drops whatever adding the control reported, so that the list holds the two calls below
        // and nothing else.
        recorder.clear();
        row.set(c);
        row.set(c);
        EXPECT_EQ(recorder.properties(), row.expected);
        for (const auto& change : recorder.changes)
            EXPECT_EQ(change.control, &c);
    }
}

// The values 0 and 100 are in the table to show that both limits belong to the range. One player
// takes all rows in turn, so a value that was ignored instead of held would show the previous
// row's volume: 150 straight after 100 cannot tell the two apart, but -5 as the first row can if
// the player starts above 0.
TEST_F(ControlFixture, VolumeIsHeldToItsRange)
{
    const struct { int set, held; } kCases[] = {{-5, 0}, {0, 0}, {37, 37}, {100, 100}, {150, 100}};
    Control& player = form.add(ControlKind::MediaPlayer, "Player");
    for (const auto& row : kCases) {
        player.setVolume(row.set);
        EXPECT_EQ(player.volume(), row.held) << row.set;
    }
}

TEST_F(ControlFixture, BorderStyleAndAppearanceRefuseAllButZeroAndOne)
{
    Control& box = form.add(ControlKind::PictureBox, "box");
    // Legal values first, so that the checks at the end can tell a refused value from one that was
    // stored before the exception.
    box.setBorderStyle(1);
    box.setAppearance(0);
    recorder.clear();
    // EXPECT_THROW looks at the type alone. The message is compared here too, so the exception is
    // caught by hand, and ADD_FAILURE covers the case that nothing is thrown.
    try {
        box.setBorderStyle(5);
        ADD_FAILURE() << "border style 5 was taken";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.message(), "Ungültiger Wert für BorderStyle: 5");
    }
    EXPECT_THROW(box.setAppearance(2), RuntimeError);
    EXPECT_THROW(box.setAppearance(-1), RuntimeError);
    EXPECT_EQ(box.borderStyle(), 1);
    EXPECT_EQ(box.appearance(), 0);
    // A refusal must come before the observer is told: four refused or legal calls may have run,
    // but since the clear above there were only refused ones, so the list stays empty.
    EXPECT_TRUE(recorder.changes.empty());
}

// The exact comparison catches an interval stored too narrowly: in 16 bits, 120000 would come back
// as 120000 - 65536 = 54464.
TEST_F(ControlFixture, NegativeIntervalIsRefusedAndLongOnesAreKept)
{
    Control& timer = form.add(ControlKind::Timer, "Timer1");
    EXPECT_THROW(timer.setInterval(-1), RuntimeError);
    timer.setInterval(120000); // beyond the 16-bit timers of old
    EXPECT_EQ(timer.interval(), 120000);
}

// The last two fields are the results. In these rows unit is the container's inner unit, or pixels
// on the window. The eventUnit is the control's own inner unit for a picture box and twips for the
// other kinds, whatever their container.
struct UnitCase {
    const char* name;
    ControlKind kind;
    std::optional<Unit> containerUnit; // nothing: on the window
    Unit innerUnit;                    // of the control itself
    Unit unit, eventUnit;
};

// The last row keeps the two rules apart: a box with pixels inside, in a twip panel, has unit Twip
// but eventUnit Pixel, so swapping container and control would fail there.
const UnitCase kUnits[] = {
    {"button on the window", ControlKind::CommandButton, std::nullopt, Unit::Pixel, Unit::Pixel, Unit::Twip},
    {"button in a twip panel", ControlKind::CommandButton, Unit::Twip, Unit::Pixel, Unit::Twip, Unit::Twip},
    {"image in a pixel panel", ControlKind::Image, Unit::Pixel, Unit::Pixel, Unit::Pixel, Unit::Twip},
    {"label on the window", ControlKind::Label, std::nullopt, Unit::Pixel, Unit::Pixel, Unit::Twip},
    {"pixel picture box", ControlKind::PictureBox, std::nullopt, Unit::Pixel, Unit::Pixel, Unit::Pixel},
    {"twip picture box", ControlKind::PictureBox, std::nullopt, Unit::Twip, Unit::Pixel, Unit::Twip},
    {"picture box in a twip panel", ControlKind::PictureBox, Unit::Twip, Unit::Pixel, Unit::Twip, Unit::Pixel},
};

TEST_F(ControlFixture, UnitsFollowTheContainerAndEventsTheKind)
{
    int n = 0;
    for (const UnitCase& row : kUnits) {
        SCOPED_TRACE(row.name);
        Control* panel = nullptr;
        if (row.containerUnit) {
            // The panel takes the number that the control below then uses up with n++, so names
            // such as panel1 and c1 stay unique on the form.
            panel = &form.add(ControlKind::PictureBox, QStringLiteral("panel%1").arg(n));
            panel->setInnerUnit(*row.containerUnit);
        }
        Control& c = form.add(row.kind, QStringLiteral("c%1").arg(n++), std::nullopt, panel);
        c.setInnerUnit(row.innerUnit);
        EXPECT_EQ(c.unit(), row.unit);
        EXPECT_EQ(c.eventUnit(), row.eventUnit);
    }
}

struct InnerCase {
    const char* name;
    int borderStyle, appearance;
    Unit innerUnit;
    double innerWidth, innerHeight;
};

// The border counts on both sides: 100 - 2 * 2 = 96 and 50 - 2 * 2 = 46, or 98 and 48 when flat. A
// twip box gives the same area at 15 twips to the pixel, 1440 by 690. The first row has appearance
// 1 but no border, so appearance alone takes nothing away.
const InnerCase kInner[] = {
    {"no border", 0, 1, Unit::Pixel, 100, 50},
    {"three-dimensional border, two pixels a side", 1, 1, Unit::Pixel, 96, 46},
    {"flat border, one pixel a side", 1, 0, Unit::Pixel, 98, 48},
    {"inner size of a twip box in twips", 1, 1, Unit::Twip, 96 * 15, 46 * 15},
};

TEST_F(ControlFixture, PictureBoxInnerSizeLeavesOutTheBorder)
{
    Control& box = form.add(ControlKind::PictureBox, "box");
    // Set once, in pixels because the box is on the window. Each row then changes border and unit
    // only, so the inner size must follow them without a new geometry.
    box.setGeometry(0, 0, 100, 50);
    for (const InnerCase& row : kInner) {
        SCOPED_TRACE(row.name);
        box.setBorderStyle(row.borderStyle);
        box.setAppearance(row.appearance);
        box.setInnerUnit(row.innerUnit);
        EXPECT_DOUBLE_EQ(box.innerWidth(), row.innerWidth);
        EXPECT_DOUBLE_EQ(box.innerHeight(), row.innerHeight);
    }
}

TEST_F(ControlFixture, ColourNumbersAndSystemColours)
{
    // The number reads blue, green, red from the high byte down, the reverse of QColor's
    // arguments: 0x102030 is red 0x30, green 0x20, blue 0x10. System colours have the top bit set
    // and are looked up, with black for an unknown one. The cast is needed because 0x80000063 does
    // not fit into int32_t and braces refuse a narrowing conversion.
    const struct { const char* name; int32_t number; QColor colour; } kColours[] = {
        {"red is the lowest byte", 255, QColor(255, 0, 0)},
        {"green the middle", 0x00FF00, QColor(0, 255, 0)},
        {"blue the highest", 0xFF0000, QColor(0, 0, 255)},
        {"mixed", 0x102030, QColor(0x30, 0x20, 0x10)},
        {"button face", SystemColour::ButtonFace, QColor(240, 240, 240)},
        {"button text", SystemColour::ButtonText, QColor(0, 0, 0)},
        {"highlight", SystemColour::Highlight, QColor(0, 120, 215)},
        {"window", SystemColour::Window, QColor(255, 255, 255)},
        {"window text", SystemColour::WindowText, QColor(0, 0, 0)},
        {"unknown system colour", int32_t(0x80000063), QColor(0, 0, 0)},
    };
    for (const auto& row : kColours)
        EXPECT_EQ(colourFromNumber(row.number), row.colour) << row.name;
}

struct TextCase {
    const char* name;
    ControlKind kind;
    TextProperty property;
    const char* text;
    std::function<bool(const Control&)> holds; // nullptr: the text must be refused
    // Needed whenever holds is null: without it the search would be for an empty text, which every
    // message contains.
    const char* errorPart = nullptr;
};

// The prefix &H marks hexadecimal, so &H10 is 16. Fractions such as 12,5 and 15,75 are exact in
// binary, which lets the rows compare with ==. True counts as -1 where a number is wanted, and
// Appearance then refuses it as out of range.
const TextCase kTexts[] = {
    {"hexadecimal colour", ControlKind::Label, TextProperty::BackColor, "&HFF",
     [](const Control& c) { return c.backColor() == 255; }},
    {"decimal colour", ControlKind::Label, TextProperty::ForeColor, "65280",
     [](const Control& c) { return c.foreColor() == 65280; }},
    {"system colour in hexadecimal", ControlKind::Label, TextProperty::BackColor, "&H8000000F",
     [](const Control& c) { return c.backColor() == SystemColour::ButtonFace; }},
    {"True", ControlKind::Label, TextProperty::FontBold, "True", [](const Control& c) { return c.font().bold; }},
    {"false in small letters", ControlKind::Label, TextProperty::Visible, "false",
     [](const Control& c) { return !c.visible(); }},
    {"a number as truth value", ControlKind::CommandButton, TextProperty::Enabled, "0",
     [](const Control& c) { return !c.enabled(); }},
    {"decimal comma of the locale", ControlKind::Label, TextProperty::Top, "12,5",
     [](const Control& c) { return c.top() == 12.5; }},
    {"hexadecimal position", ControlKind::Label, TextProperty::Left, "&H10",
     [](const Control& c) { return c.left() == 16; }},
    {"font size", ControlKind::Label, TextProperty::FontSize, "15,75",
     [](const Control& c) { return c.font().size == 15.75; }},
    {"caption as it stands", ControlKind::CommandButton, TextProperty::Caption, " 12 ",
     [](const Control& c) { return c.caption() == " 12 "; }},
    {"border style 1", ControlKind::PictureBox, TextProperty::BorderStyle, "1",
     [](const Control& c) { return c.borderStyle() == 1; }},
    {"keep drawings", ControlKind::PictureBox, TextProperty::AutoRedraw, "True",
     [](const Control& c) { return c.autoRedraw(); }},
    {"a word for a number", ControlKind::Label, TextProperty::Top, "abc", nullptr, "Top: 'abc'"},
    {"empty text for a number", ControlKind::Label, TextProperty::Width, "", nullptr, "Width"},
    {"a word for a colour", ControlKind::Label, TextProperty::BackColor, "rot", nullptr, "BackColor: 'rot'"},
    {"a word for a truth value", ControlKind::Label, TextProperty::Visible, "ja", nullptr, "Visible: 'ja'"},
    {"border style 5", ControlKind::Label, TextProperty::BorderStyle, "5", nullptr, "BorderStyle: 5"},
    {"appearance True is -1", ControlKind::Label, TextProperty::Appearance, "True", nullptr, "Appearance: -1"},
};

TEST_F(ControlFixture, PropertiesFromText)
{
    // Must stand before the first conversion: it makes the comma in "12,5" the decimal sign, and
    // its destructor restores the old locale even when the test ends by an exception.
    const GermanLocale german;
    int n = 0;
    for (const TextCase& row : kTexts) {
        SCOPED_TRACE(row.name);
        Control& c = form.add(row.kind, QStringLiteral("c%1").arg(n++));
        if (row.holds) {
            // Not guarded: an exception here fails the test and skips the remaining rows.
            setPropertyText(c, row.property, QString::fromUtf8(row.text));
            EXPECT_TRUE(row.holds(c));
            continue;
        }
        try {
            setPropertyText(c, row.property, QString::fromUtf8(row.text));
            ADD_FAILURE() << "the text was taken";
        } catch (const RuntimeError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(row.errorPart))) << e.message().toStdString();
        }
    }
}

} // namespace
