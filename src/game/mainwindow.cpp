#include "game/mainwindow.h"

#include "toolkit/platform.h"

namespace {

using K = ControlKind;
constexpr int kNone = -1;

// One row of the window's design: every fixed control in the order the window holds it. A control inside a
// panel follows the panel; positions are pixels (the twip panels' children are converted on creation).
struct FixedControl {
    K kind;
    const char* name;
    int index;
    const char* container;
    double left, top, width, height;
    const char* caption;
    const char* tag;
    bool visible;
    const char* fontName = nullptr;
    double fontSize = 0;
    bool bold = false;
};

const FixedControl kFixedControls[] = {
    {K::CommandButton, "Devbutton", kNone, nullptr, 776, 2, 129, 17, "Devlopermode: ON", "", false},
    {K::PictureBox, "Itempicture", kNone, nullptr, 176, 32, 33, 17, "", "", false},
    {K::PictureBox, "Picture6", kNone, nullptr, 704, 352, 481, 209, "", "Noscale", false},
    {K::CommandButton, "Command7", kNone, "Picture6", 248, 184, 217, 17, "OK", "Noscale", true},
    {K::CommandButton, "Command6", kNone, "Picture6", 16, 184, 217, 17, "Emailadresse kopieren", "Noscale", true},
    {K::Label, "Label8", kNone, "Picture6", 16, 16, 449, 161, "Hier wird der \"Bugtext\" eingefügt!", "Noscale", true,
     "Comic Sans MS", 12},
    {K::CommandButton, "codebutton", 1, nullptr, 616, 2, 153, 17, "Direkt Code Eingabe", "", false, "MS Sans Serif", 8.25},
    {K::CommandButton, "bugbutton", 0, nullptr, 912, 2, 137, 17, "Bug Report (Email)", "", false, "MS Sans Serif", 8.25},
    {K::PictureBox, "Picture5", kNone, nullptr, 704, 136, 601, 161, "", "Noscale", false},
    {K::CommandButton, "Command9", kNone, "Picture5", 488, 72, 97, 81, "Holen", "", true},
    {K::ListBox, "List1", kNone, "Picture5", 8, 72, 481, 82, "", "", true},
    {K::TextBox, "Text2", kNone, "Picture5", 40, 40, 257, 27, "", "", true, "Tahoma", 12},
    {K::CommandButton, "Command8", kNone, "Picture5", 304, 40, 137, 25, "Code holen", "", true},
    {K::FileListBox, "File1", kNone, "Picture5", 8, 72, 577, 84, "", "", false},
    {K::CommandButton, "Command5", kNone, "Picture5", 304, 40, 65, 25, "Onload", "Noscale", false},
    {K::CommandButton, "Command4", kNone, "Picture5", 376, 40, 65, 25, "Unload", "Noscale", false},
    {K::CommandButton, "Command3", kNone, "Picture5", 448, 40, 65, 25, "Musik", "Noscale", false},
    {K::CommandButton, "Command2", kNone, "Picture5", 520, 40, 65, 25, "schließen", "Noscale", true},
    {K::CommandButton, "Command1", kNone, "Picture5", 520, 8, 65, 25, "eintragen", "Noscale", true},
    {K::TextBox, "Text1", kNone, "Picture5", 8, 72, 577, 81, "[CODE]", "Noscale", true},
    {K::Label, "Label7", kNone, "Picture5", 8, 48, 33, 17, "Code:", "Noscale", true},
    {K::Label, "Label6", kNone, "Picture5", 144, 8, 369, 33, "Dateiname", "Noscale", true, "Tahoma", 12},
    {K::Label, "Label5", kNone, "Picture5", 8, 8, 129, 33, "Imagenummer", "Noscale", true, "Tahoma", 12},
    {K::Timer, "Fade", kNone, nullptr, 0, 0, 0, 0, "", "", false},
    {K::CommandButton, "achibutton", 1, nullptr, 448, 2, 161, 17, "Achievement anzeigen", "", false, "MS Sans Serif", 8.25},
    {K::Timer, "intervaltimer", kNone, nullptr, 0, 0, 0, 0, "", "", true},
    {K::Timer, "achievementtimer", kNone, nullptr, 0, 0, 0, 0, "", "", true},
    {K::CommandButton, "invbutton", 0, nullptr, 280, 2, 161, 17, "Inventar leeren", "", false, "MS Sans Serif", 8.25},
    {K::CommandButton, "varbutton", 1, nullptr, 112, 2, 161, 17, "Variablen zurücksetzten", "", false, "MS Sans Serif", 8.25},
    {K::PictureBox, "Picture2", kNone, nullptr, 24, 136, 680, 423, "", "", false},
    {K::CommandButton, "Löschenbutton", 7, "Picture2", 536, 304, 57, 57, "", "", true},
    {K::CommandButton, "Löschenbutton", 6, "Picture2", 536, 232, 57, 57, "", "", true},
    {K::CommandButton, "Löschenbutton", 5, "Picture2", 536, 160, 57, 57, "", "", true},
    {K::CommandButton, "Löschenbutton", 4, "Picture2", 536, 88, 57, 57, "", "", true},
    {K::CommandButton, "Löschenbutton", 3, "Picture2", 264, 304, 57, 57, "", "", true},
    {K::CommandButton, "Löschenbutton", 2, "Picture2", 264, 232, 57, 57, "", "", true},
    {K::CommandButton, "Löschenbutton", 1, "Picture2", 264, 160, 57, 57, "", "", true},
    {K::CommandButton, "Löschenbutton", 0, "Picture2", 264, 88, 57, 57, "", "", true},
    {K::CommandButton, "Spielstand", 8, "Picture2", 56, 376, 537, 25, "abbrechen", "", true, "Tahoma", 11.25},
    {K::CommandButton, "Spielstand", 7, "Picture2", 328, 304, 208, 57, "Spielstand 8", "", true, "Tahoma", 15.75},
    {K::CommandButton, "Spielstand", 6, "Picture2", 328, 232, 208, 57, "Spielstand 7", "", true, "Tahoma", 15.75},
    {K::CommandButton, "Spielstand", 5, "Picture2", 328, 160, 208, 57, "Spielstand 6", "", true, "Tahoma", 15.75},
    {K::CommandButton, "Spielstand", 4, "Picture2", 328, 88, 208, 57, "Spielstand 5", "", true, "Tahoma", 15.75},
    {K::CommandButton, "Spielstand", 3, "Picture2", 56, 304, 208, 57, "Spielstand 4", "", true, "Tahoma", 15.75},
    {K::CommandButton, "Spielstand", 2, "Picture2", 56, 232, 208, 57, "Spielstand 3", "", true, "Tahoma", 15.75},
    {K::CommandButton, "Spielstand", 1, "Picture2", 56, 160, 208, 57, "Spielstand 2", "", true, "Tahoma", 15.75},
    {K::CommandButton, "Spielstand", 0, "Picture2", 56, 88, 208, 57, "Spielstand 1", "", true, "Tahoma", 15.75},
    {K::Label, "Label2", kNone, "Picture2", 88, 16, 473, 57, "Bitte Spielstand auswählen:", "", true, "Tahoma", 27.75},
    {K::PictureBox, "Picture1", kNone, nullptr, 144, 56, 94, 73, "", "Noscale", false},
    {K::CommandButton, "cmdMove", 6, "Picture1", 58, 5, 25, 20, "ok", "Noscale", true},
    {K::TextBox, "cmdSpeed", kNone, "Picture1", 8, 45, 25, 20, "1", "Noscale", true, "Times New Roman", 9, true},
    {K::CommandButton, "cmdMove", 5, "Picture1", 58, 45, 25, 20, "hid", "Noscale", true},
    {K::TextBox, "cmdInfo", kNone, "Picture1", 8, 5, 25, 20, "1", "Noscale", true, "Times New Roman", 9, true},
    {K::CommandButton, "cmdMove", 4, "Picture1", 33, 45, 25, 20, "V", "Noscale", true},
    {K::CommandButton, "cmdMove", 3, "Picture1", 58, 25, 25, 20, ">", "Noscale", true},
    {K::CommandButton, "cmdMove", 2, "Picture1", 33, 5, 25, 20, "^", "Noscale", true},
    {K::CommandButton, "cmdMove", 1, "Picture1", 8, 25, 25, 20, "<", "Noscale", true},
    {K::CommandButton, "cmdMove", 0, "Picture1", 33, 25, 25, 20, "?", "Noscale", true},
    {K::CommandButton, "skinbutton", 0, nullptr, 112, 2, 17, 17, "G", "skinbase", true, "MS Sans Serif", 8.25},
    {K::Timer, "Timer1", kNone, nullptr, 0, 0, 0, 0, "", "", false},
    {K::PictureBox, "skinpicturebox", 0, nullptr, 104, 0, 57, 17, "", "skinbase", false, "MS Sans Serif", 8.25},
    {K::Image, "Background", kNone, nullptr, 232, 32, 49, 17, "", "Noscale", false},
    {K::Label, "Label4", kNone, nullptr, 512, 64, 209, 41, "Label4", "Achi", false},
    {K::Label, "Label3", kNone, nullptr, 512, 40, 209, 25, "Label3", "Achi", false},
    {K::Image, "Picture4", kNone, nullptr, 416, 40, 73, 65, "", "Achi", false},
    {K::Image, "Picture3", kNone, nullptr, 408, 32, 337, 81, "", "Achi", false},
    {K::MediaPlayer, "Player", kNone, nullptr, 312, 96, 24, 13, "", "", false},
    {K::MediaPlayer, "WindowsMediaPlayer1", kNone, nullptr, 320, 456, 384, 245, "", "", false},
    {K::Label, "Label1", kNone, nullptr, 5, 0, 118, 17, "Y: 0; X: 0", "", false, "Tahoma", 9, true},
    {K::Image, "skinimage", 0, nullptr, 88, 0, 57, 17, "", "skinbase", true},
    {K::Label, "skinlabel", 0, nullptr, 72, 0, 49, 17, "skinlabel", "skinbase", false, "MS Sans Serif", 8.25},
    {K::Image, "bild", kNone, nullptr, 8, 32, 113, 89, "", "Bild", true},
};

// The two panels that measure their controls in twips.
bool isTwipPanel(const QString& name) { return name == "Picture2" || name == "Picture6"; }

// Picture boxes that measure inside themselves in twips: the two panels, and the skin's picture boxes (the
// inventory slots), which keep the toolkit's unit, so that pointer moves over them come in twips as over the
// skin's buttons and labels.
bool measuresInTwips(const QString& name) { return isTwipPanel(name) || name == "skinpicturebox"; }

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

// What the design gives single controls beyond the common columns.
void applyDesignSpecials(Control& c)
{
    const QString& n = c.name();
    if (n == "Itempicture")
        c.setBorderStyle(0);
    if (n == "Fade")
        c.setInterval(5);
    if (n == "File1")
        c.setFilePattern("*.mp3");
    if (n == "Text1")
        c.setMultiLine(true);
    if (n == "Label2" || n == "cmdSpeed" || n == "cmdInfo" || n == "Label3" || n == "Label4")
        c.setCentred(true);
    if (n == "Label3" || n == "Label4" || n == "Label1")
        c.setTransparent(true);
    if (n == "Background" || n == "Picture3" || n == "Picture4" || n == "bild")
        c.setStretch(true);
    if (n == "Löschenbutton")
        c.setEnabled(false);
    if (n == "bild") {
        c.setBorderStyle(1);
        c.setPointer(Pointer{Pointer::Shape::Cross, {}, {}, {}});
    }
}

void createControl(Form& form, const FixedControl& row)
{
    Control* container = row.container ? form.find(row.container) : nullptr;
    std::optional<int> index = row.index == kNone ? std::nullopt : std::optional<int>(row.index);
    Control& c = form.add(row.kind, row.name, index, container);
    const double unit = container && isTwipPanel(container->name()) ? kTwipsPerPixel : 1.0;
    if (measuresInTwips(row.name))
        c.setInnerUnit(Unit::Twip);
    applyKindDefaults(c);
    if (c.hasGeometry())
        c.setGeometry(row.left * unit, row.top * unit, row.width * unit, row.height * unit);
    if (c.kind() == K::TextBox)
        c.setText(row.caption);
    else
        c.setCaption(row.caption);
    c.setTag(row.tag);
    if (row.fontName)
        c.setFont(FontSpec{row.fontName, row.fontSize, row.bold});
    if (c.kind() == K::Timer)
        c.setEnabled(row.visible); // a timer's column says running or stopped
    else
        c.setVisible(row.visible);
    applyDesignSpecials(c);
}

Form& createFixedControls(Form& form)
{
    form.setCaption(kProgramTitle);
    form.setBackColor(0x8000000D); // the system's highlight colour until the skin sets its own
    form.setFont(FontSpec{"Tahoma", 8.25, false});
    form.setSize(1366, 768);
    for (const FixedControl& row : kFixedControls)
        createControl(form, row);
    return form;
}

Control& fixed(Form& form, const char* name) { return *form.find(name); }
Control& fixedElement(Form& form, const char* name, int index) { return *form.element(name, index); }

} // namespace

MainWindow::MainWindow()
    : Form("frmMain"),
      Devbutton((createFixedControls(*this), fixed(*this, "Devbutton"))),
      Itempicture(fixed(*this, "Itempicture")),
      Picture6(fixed(*this, "Picture6")),
      Command7(fixed(*this, "Command7")),
      Command6(fixed(*this, "Command6")),
      Label8(fixed(*this, "Label8")),
      codebutton(fixedElement(*this, "codebutton", 1)),
      bugbutton(fixedElement(*this, "bugbutton", 0)),
      Picture5(fixed(*this, "Picture5")),
      Command9(fixed(*this, "Command9")),
      List1(fixed(*this, "List1")),
      Text2(fixed(*this, "Text2")),
      Command8(fixed(*this, "Command8")),
      File1(fixed(*this, "File1")),
      Command5(fixed(*this, "Command5")),
      Command4(fixed(*this, "Command4")),
      Command3(fixed(*this, "Command3")),
      Command2(fixed(*this, "Command2")),
      Command1(fixed(*this, "Command1")),
      Text1(fixed(*this, "Text1")),
      Label7(fixed(*this, "Label7")),
      Label6(fixed(*this, "Label6")),
      Label5(fixed(*this, "Label5")),
      Fade(fixed(*this, "Fade")),
      achibutton(fixedElement(*this, "achibutton", 1)),
      intervaltimer(fixed(*this, "intervaltimer")),
      achievementtimer(fixed(*this, "achievementtimer")),
      invbutton(fixedElement(*this, "invbutton", 0)),
      varbutton(fixedElement(*this, "varbutton", 1)),
      Picture2(fixed(*this, "Picture2")),
      Label2(fixed(*this, "Label2")),
      Picture1(fixed(*this, "Picture1")),
      cmdSpeed(fixed(*this, "cmdSpeed")),
      cmdInfo(fixed(*this, "cmdInfo")),
      Timer1(fixed(*this, "Timer1")),
      Background(fixed(*this, "Background")),
      Label4(fixed(*this, "Label4")),
      Label3(fixed(*this, "Label3")),
      Picture4(fixed(*this, "Picture4")),
      Picture3(fixed(*this, "Picture3")),
      Player(fixed(*this, "Player")),
      WindowsMediaPlayer1(fixed(*this, "WindowsMediaPlayer1")),
      Label1(fixed(*this, "Label1")),
      bild(fixed(*this, "bild"))
{
}

namespace {

PopupMenu aktionsmenü()
{
    return {"mnuAktionsmenü", "Aktionsmenü",
            {{"mnuAusführen", "Aktion ausführen"},
             {"mnuBearbeiten", "Bildposition bearbeiten"},
             {"mnuVerschieben", "Verschieben-Menü einblenden"},
             {"mnuAktionscode", "Aktionscode bearbeiten"},
             {"mnuImagecode", "Imagecode bearbeiten"},
             {"mnuImagedel", "Image löschen"}}};
}

PopupMenu codemenü()
{
    return {"mnuCodemenü", "Codemenü",
            {{"mnuimageadd", "Image hinzufügen"},
             {"mnusonder", "Sonderaktionen bearbeiten"},
             {"mnumusik", "Hintergrundmusik bearbeiten"},
             {"mnuunload", "Unload bearbeiten"},
             {"mnuonload", "Onload bearbeiten"}}};
}

} // namespace

MenuForm::MenuForm() : Form("xtra"), mnuAktionsmenü(aktionsmenü()), mnuCodemenü(codemenü())
{
    setCaption("Form1");
}
