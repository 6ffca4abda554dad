/*
 * Creates the main window's fixed controls from a table expanded at compile time from
 * MAINWINDOW_FIXED_CONTROLS, and builds the developer popup menus. The constructor first walks the
 * table, giving each control the defaults of its kind, then its row's columns and last its
 * specials; only after that does it bind the reference members to the controls by name and index.
 * The same table later answers what a control is for.
 */
#include "game/mainwindow.h"

#include "toolkit/platform.h"

#include <iterator>
#include <string_view>

namespace {

using K = ControlKind;
// Array indexes in the design start at 0, so -1 is free to mark a control without an index.
constexpr int kNone = -1;
constexpr const char* kWindow = nullptr;
constexpr bool kShown = true, kHidden = false, kRunning = true, kStopped = false;

// What single controls have beyond the common columns of the design, named in their rows.
struct Font {
    const char* name = nullptr;
    double size = 0;
    bool bold = false;
};
// Border and Interval both wrap an int; being separate types, they let the overloads of take put
// each value into its own field.
struct Border {
    int style;
};
struct Interval {
    int ms;
};
struct FilePattern {
    const char* pattern;
};
// The two panels measure their controls in twips (TwipsInside); so do the skin's picture boxes (the inventory
// slots), which keep the toolkit's unit, so that pointer moves over them come in twips as over the skin's
// buttons and labels.
enum Setting { TwipsInside, Disabled, MultiLine, Centred, Transparent, Stretch, CrossPointer };

// The defaults stand for "not given in the row". A border needs -1 for that, since 0 is a real
// style: Border{0} of Itempicture replaces the 1 that picture boxes get.
struct DesignSpecials {
    Font font;
    int border = -1; // -1: the kind's border
    int interval = 0;
    const char* filePattern = nullptr;
    unsigned settings = 0;
    // Each Setting is a bit number, not a mask: Stretch is 5 and so tests the bit 32.
    constexpr bool has(Setting setting) const { return settings & (1u << setting); }
};

constexpr void take(DesignSpecials& s, Font font) { s.font = font; }
constexpr void take(DesignSpecials& s, Border border) { s.border = border.style; }
constexpr void take(DesignSpecials& s, Interval interval) { s.interval = interval.ms; }
constexpr void take(DesignSpecials& s, FilePattern pattern) { s.filePattern = pattern.pattern; }
constexpr void take(DesignSpecials& s, Setting setting) { s.settings |= 1u << setting; }

// Calls take once for each argument, whatever their number or order. The row of bild, with
// Border{1}, Stretch and CrossPointer, gives border 1 and settings 32 + 64 = 96.
template <typename... Special>
constexpr DesignSpecials designSpecials(Special... specials)
{
    DesignSpecials s;
    (take(s, specials), ...);
    return s;
}

struct FixedControl {
    const char* name;
    const char* role;
    int index;
    K kind;
    const char* container;
    double left, top, width, height;
    const char* caption;
    const char* tag;
    bool shown;
    DesignSpecials specials;
};

// Turns a design row into a table row; the name becomes text and the kind a ControlKind value. The
// trailing comma separates the rows.
#define MAINWINDOW_ROW(name, role, index, kind, container, left, top, width, height, caption, tag, shown, ...) \
    FixedControl{#name, role, index, K::kind, container, left, top, width, height, caption, tag, shown, \
                 designSpecials(__VA_ARGS__)},
// The same macro serves for MEMBER and ELEMENT, so the table holds the controls of both sorts in
// design order.
constexpr FixedControl kFixedControls[] = {MAINWINDOW_FIXED_CONTROLS(MAINWINDOW_ROW, MAINWINDOW_ROW)};
#undef MAINWINDOW_ROW

// Creation finds a container among the controls made before it; one named later would silently leave its
// controls on the window.
constexpr bool containersComeFirst()
{
    for (size_t i = 0; i < std::size(kFixedControls); ++i) {
        const char* container = kFixedControls[i].container;
        if (!container)
            continue;
        bool earlier = false;
        // Only rows before i are searched, so a control that names itself as container fails as
        // well. The string_view compares the characters, not the pointers.
        for (size_t j = 0; j < i; ++j)
            earlier = earlier || std::string_view(kFixedControls[j].name) == container;
        if (!earlier)
            return false;
    }
    return true;
}
static_assert(containersComeFirst(), "a control's panel must come before it in the design");

void applyKindDefaults(Control& c)
{
    switch (c.kind()) {
    case K::PictureBox:
        c.setBorderStyle(1);
        c.setAppearance(1);
        break;
    case K::Image:
    case K::Label:
    case K::Timer:
    case K::MediaPlayer:
        c.setBorderStyle(0);
        break;
    case K::TextBox:
    case K::ListBox:
    case K::FileListBox:
        // Boxes the author types into or chooses from stand out from their panel: framed, in the
        // system's window colours.
        c.setBorderStyle(1);
        c.setBackColor(0x80000005);
        c.setForeColor(0x80000008);
        break;
    default:
        break;
    }
}

// Runs after applyKindDefaults, so that a row's own border wins over the kind's; whatever the row
// leaves out stays as it was.
void applyDesignSpecials(Control& c, const DesignSpecials& s)
{
    if (s.border >= 0)
        c.setBorderStyle(s.border);
    if (s.interval)
        c.setInterval(s.interval);
    if (s.filePattern)
        c.setFilePattern(s.filePattern);
    if (s.has(MultiLine))
        c.setMultiLine(true);
    if (s.has(Centred))
        c.setCentred(true);
    if (s.has(Transparent))
        c.setTransparent(true);
    if (s.has(Stretch))
        c.setStretch(true);
    if (s.has(Disabled))
        c.setEnabled(false);
    if (s.has(CrossPointer))
        c.setPointer(Pointer{Pointer::Shape::Cross, {}, {}, {}});
}

void createControl(Form& form, const FixedControl& row)
{
    Control* container = row.container ? form.find(row.container) : nullptr;
    std::optional<int> index = row.index == kNone ? std::nullopt : std::optional<int>(row.index);
    Control& c = form.add(row.kind, row.name, index, container);
    // The design gives pixels everywhere, but a control inside a TwipsInside panel is placed in
    // twips: Command7 in Picture6 gets left 248 times kTwipsPerPixel.
    const double unit = container && container->innerUnit() == Unit::Twip ? kTwipsPerPixel : 1.0;
    // Sets the unit for what this control will hold, and must be done before its contents are
    // created; its own place follows the unit of its container.
    if (row.specials.has(TwipsInside))
        c.setInnerUnit(Unit::Twip);
    applyKindDefaults(c);
    if (c.hasGeometry())
        c.setGeometry(row.left * unit, row.top * unit, row.width * unit, row.height * unit);
    if (c.kind() == K::TextBox)
        c.setText(row.caption);
    else
        c.setCaption(row.caption);
    c.setTag(row.tag);
    if (const Font& font = row.specials.font; font.name)
        c.setFont(FontSpec{font.name, font.size, font.bold});
    // A timer has nothing to show, so the shown column starts or stops it instead.
    if (c.kind() == K::Timer)
        c.setEnabled(row.shown);
    else
        c.setVisible(row.shown);
    applyDesignSpecials(c, row.specials);
}

// The result is always true and serves only to initialise built_, which makes the creation run
// inside the constructor's initialiser list.
bool createFixedControls(Form& form)
{
    form.setCaption(kProgramTitle);
    form.setBackColor(0x8000000D); // the system's highlight colour until the skin sets its own
    form.setFont(FontSpec{"Tahoma", 8.25, false});
    form.setSize(MainWindow::kDesignWidth, MainWindow::kDesignHeight);
    for (const FixedControl& row : kFixedControls)
        createControl(form, row);
    return true;
}

// Dereferences without a check, so name and index must belong to a created control. They do,
// because lookups and table come from the same list.
Control& fixedControl(Form& form, const char* name, int index)
{
    return index == kNone ? *form.find(name) : *form.element(name, index);
}

} // namespace

// The leading comma lets each MEMBER row continue the initialiser list after built_; ELEMENT rows
// expand to nothing, as they have no member.
#define MAINWINDOW_LOOKUP(name, role, index, ...) , name(fixedControl(*this, #name, index))
#define MAINWINDOW_NO_LOOKUP(...)
// C++ initialises members in the order of their declaration, so built_ must stay declared before
// the references; otherwise they would look for controls that do not exist yet.
MainWindow::MainWindow()
    : Form("frmMain"), built_(createFixedControls(*this))
      MAINWINDOW_FIXED_CONTROLS(MAINWINDOW_LOOKUP, MAINWINDOW_NO_LOOKUP)
{
}
#undef MAINWINDOW_LOOKUP
#undef MAINWINDOW_NO_LOOKUP

// Name and index must both match: skinbutton 0 is a design row and has a role, while an element
// such as skinbutton 3 has none and gives an empty string.
QString MainWindow::role(const Control& control)
{
    const int index = control.index().value_or(kNone);
    for (const FixedControl& row : kFixedControls) {
        if (row.index == index && control.name() == QString(row.name))
            return row.role;
    }
    return {};
}

namespace {

// Each menu's first entries are the designed ones; the editor's later entries follow after a line.
PopupMenu aktionsmenü()
{
    return {"mnuAktionsmenü", "Aktionsmenü",
            {{"mnuAusführen", "Aktion ausführen"},
             {"mnuBearbeiten", "Bildposition bearbeiten"},
             {"mnuVerschieben", "Verschieben-Menü einblenden"},
             {"mnuAktionscode", "Aktionscode bearbeiten"},
             {"mnuImagecode", "Imagecode bearbeiten"},
             {"mnuImagedel", "Image löschen"},
             menuSeparator(),
             {"mnubildaendern", "Bild ändern…"},
             {"mnuName", "Namen bearbeiten"}}};
}

PopupMenu codemenü()
{
    return {"mnuCodemenü", "Codemenü",
            {{"mnuimageadd", "Image hinzufügen"},
             {"mnusonder", "Sonderaktionen bearbeiten"},
             {"mnumusik", "Hintergrundmusik bearbeiten"},
             {"mnuunload", "Unload bearbeiten"},
             {"mnuonload", "Onload bearbeiten"},
             menuSeparator(),
             {"mnuortwechseln", "Ort wechseln…"},
             {"mnuortneu", "Neuen Ort anlegen…"},
             {"mnuobjektneu", "Objekt hier einfügen…"},
             {"mnuitemsuche", "Itemsuche bearbeiten"},
             {"mnustart", "Startskript bearbeiten"},
             {"mnuOrtsname", "Ortsnamen bearbeiten"}}};
}

// A right click on a filled inventory slot in developer mode.
PopupMenu itemmenü()
{
    return {"mnuItemmenü", "Itemmenü",
            {{"mnuitemskript", "Itemskript bearbeiten"},
             {"mnuitemsaetze", "Itemsätze bearbeiten"}}};
}

} // namespace

MenuForm::MenuForm() : Form("xtra"), mnuAktionsmenü(aktionsmenü()), mnuCodemenü(codemenü()), mnuItemmenü(itemmenü())
{
    setCaption("Form1");
}

std::vector<Control*> MainWindow::developerToolbar() const
{
    // The order follows the design's left edges, from 112 for varbutton to 912 for bugbutton; a
    // button moved there must be moved here too. Element 0 of skinbutton is itself a design row.
    return {skinbutton(0), &varbutton, &invbutton, &achibutton, &codebutton, &Devbutton, &bugbutton};
}
