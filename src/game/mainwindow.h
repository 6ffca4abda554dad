// The main window frmMain: the form with every fixed control of the window in its design order, its tags,
// fonts and places, and the window's own variables. The skin builder adds the skin and place elements
// behind the fixed controls at run time. The hidden form xtra only owns the developer popup menus.
// The fixed controls are written once, in the list MAINWINDOW_FIXED_CONTROLS below: the members, their
// lookups and the table that creation walks all come from it.
#pragma once

#include "game/codepanelmode.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <utility>

// A control's place, size and font size, as the layout leaves them.
struct ControlShape {
    double left = 0, top = 0, width = 0, height = 0, fontSize = 0;
    bool operator==(const ControlShape&) const = default;
};

// The window's design: every fixed control, one row each, in the order the window holds them; a control inside
// a panel follows its panel. The columns: design name; role, what the control is for in a few German words;
// index within its control array (kNone for a single control); kind; container (kWindow or the panel's name);
// left, top, width and height in pixels (also inside the two twip panels, creation converts them); caption,
// or a text box's text; tag, which the layout reads; shown at start (a timer: running). Then, in any order,
// what only some controls have: Font{name, size, bold} (without it the window's), TwipsInside (a picture box
// that measures what it holds in twips), Border{style} instead of the kind's, Disabled, Interval{ms},
// FilePattern{pattern}, MultiLine, Centred, Transparent, Stretch, CrossPointer.
// MEMBER rows are also members of MainWindow under their design name (codebutton is element 1 of its array);
// ELEMENT rows are the elements of the longer arrays, reached through element().
#define MAINWINDOW_FIXED_CONTROLS(MEMBER, ELEMENT) \
    MEMBER(Devbutton, "Entwicklermodus umschalten", kNone, CommandButton, kWindow, 776, 2, 129, 17, \
           "Devlopermode: ON", "", kHidden) \
    MEMBER(Itempicture, "Gehaltener Gegenstand am Mauszeiger", kNone, PictureBox, kWindow, 176, 32, 33, 17, \
           "", "", kHidden, Border{0}) \
    MEMBER(Picture6, "Fehlerberichtfenster", kNone, PictureBox, kWindow, 704, 352, 481, 209, \
           "", "Noscale", kHidden, TwipsInside) \
    MEMBER(Command7, "Fehlerberichtfenster schließen", kNone, CommandButton, "Picture6", 248, 184, 217, 17, \
           "OK", "Noscale", kShown) \
    MEMBER(Command6, "E-Mail-Adresse kopieren", kNone, CommandButton, "Picture6", 16, 184, 217, 17, \
           "Emailadresse kopieren", "Noscale", kShown) \
    MEMBER(Label8, "Text des Fehlerberichts", kNone, Label, "Picture6", 16, 16, 449, 161, \
           "Hier wird der \"Bugtext\" eingefügt!", "Noscale", kShown, Font{"Comic Sans MS", 12}) \
    MEMBER(codebutton, "Code direkt eingeben", 1, CommandButton, kWindow, 616, 2, 153, 17, \
           "Direkt Code Eingabe", "", kHidden, Font{"MS Sans Serif", 8.25}) \
    MEMBER(bugbutton, "Fehlerbericht anzeigen", 0, CommandButton, kWindow, 912, 2, 137, 17, \
           "Bug Report (Email)", "", kHidden, Font{"MS Sans Serif", 8.25}) \
    MEMBER(Picture5, "Codefenster", kNone, PictureBox, kWindow, 704, 136, 601, 161, \
           "", "Noscale", kHidden) \
    MEMBER(Befundliste, "Befunde zum Code", kNone, ListBox, "Picture5", 8, 160, 577, 70, \
           "", "Noscale", kHidden) \
    MEMBER(Command9, "Gewählte Sonderaktion holen", kNone, CommandButton, "Picture5", 488, 72, 97, 81, \
           "Holen", "", kShown) \
    MEMBER(List1, "Liste der Sonderaktionen", kNone, ListBox, "Picture5", 8, 72, 481, 82, \
           "", "", kShown) \
    MEMBER(Text2, "Name der Sonderaktion", kNone, TextBox, "Picture5", 40, 40, 257, 27, \
           "", "", kShown, Font{"Tahoma", 12}) \
    MEMBER(Command8, "Sonderaktionen auflisten", kNone, CommandButton, "Picture5", 304, 40, 137, 25, \
           "Code holen", "", kShown) \
    MEMBER(File1, "Liste der Musikdateien", kNone, FileListBox, "Picture5", 8, 72, 577, 84, \
           "", "", kHidden, FilePattern{"*.mp3"}) \
    MEMBER(Command5, "Onload-Skript bearbeiten", kNone, CommandButton, "Picture5", 304, 40, 65, 25, \
           "Onload", "Noscale", kHidden) \
    MEMBER(Command4, "Unload-Eintrag bearbeiten", kNone, CommandButton, "Picture5", 376, 40, 65, 25, \
           "Unload", "Noscale", kHidden) \
    MEMBER(Command3, "Hintergrundmusik bearbeiten", kNone, CommandButton, "Picture5", 448, 40, 65, 25, \
           "Musik", "Noscale", kHidden) \
    MEMBER(Command2, "Codefenster schließen", kNone, CommandButton, "Picture5", 520, 40, 65, 25, \
           "schließen", "Noscale", kShown) \
    MEMBER(Command1, "Code eintragen oder ausführen", kNone, CommandButton, "Picture5", 520, 8, 65, 25, \
           "eintragen", "Noscale", kShown) \
    MEMBER(Text1, "Codefeld", kNone, TextBox, "Picture5", 8, 72, 577, 81, \
           "[CODE]", "Noscale", kShown, MultiLine) \
    MEMBER(Label7, "Beschriftung des Codefelds", kNone, Label, "Picture5", 8, 48, 33, 17, \
           "Code:", "Noscale", kShown) \
    MEMBER(Label6, "Skriptart oder Dateiname", kNone, Label, "Picture5", 144, 8, 369, 33, \
           "Dateiname", "Noscale", kShown, Font{"Tahoma", 12}) \
    MEMBER(Label5, "Titel des Codefensters", kNone, Label, "Picture5", 8, 8, 129, 33, \
           "Imagenummer", "Noscale", kShown, Font{"Tahoma", 12}) \
    MEMBER(Fade, "Zeitgeber der Musikblende", kNone, Timer, kWindow, 0, 0, 0, 0, \
           "", "", kStopped, Interval{5}) \
    MEMBER(Befundtimer, "Zeitgeber der Prüfung beim Tippen", kNone, Timer, kWindow, 0, 0, 0, 0, \
           "", "", kStopped, Interval{300}) \
    MEMBER(achibutton, "Probe-Achievement anzeigen", 1, CommandButton, kWindow, 448, 2, 161, 17, \
           "Achievement anzeigen", "", kHidden, Font{"MS Sans Serif", 8.25}) \
    MEMBER(intervaltimer, "Zeitgeber der Intervallliste", kNone, Timer, kWindow, 0, 0, 0, 0, \
           "", "", kRunning) \
    MEMBER(achievementtimer, "Anzeigedauer des Achievements", kNone, Timer, kWindow, 0, 0, 0, 0, \
           "", "", kRunning) \
    MEMBER(invbutton, "Inventar leeren", 0, CommandButton, kWindow, 280, 2, 161, 17, \
           "Inventar leeren", "", kHidden, Font{"MS Sans Serif", 8.25}) \
    MEMBER(varbutton, "Variablen zurücksetzen", 1, CommandButton, kWindow, 112, 2, 161, 17, \
           "Variablen zurücksetzten", "", kHidden, Font{"MS Sans Serif", 8.25}) \
    MEMBER(Picture2, "Spielstandauswahl", kNone, PictureBox, kWindow, 24, 136, 680, 423, \
           "", "", kHidden, TwipsInside) \
    ELEMENT(Löschenbutton, "Spielstand 8 löschen", 7, CommandButton, "Picture2", 536, 304, 57, 57, \
            "", "", kShown, Disabled) \
    ELEMENT(Löschenbutton, "Spielstand 7 löschen", 6, CommandButton, "Picture2", 536, 232, 57, 57, \
            "", "", kShown, Disabled) \
    ELEMENT(Löschenbutton, "Spielstand 6 löschen", 5, CommandButton, "Picture2", 536, 160, 57, 57, \
            "", "", kShown, Disabled) \
    ELEMENT(Löschenbutton, "Spielstand 5 löschen", 4, CommandButton, "Picture2", 536, 88, 57, 57, \
            "", "", kShown, Disabled) \
    ELEMENT(Löschenbutton, "Spielstand 4 löschen", 3, CommandButton, "Picture2", 264, 304, 57, 57, \
            "", "", kShown, Disabled) \
    ELEMENT(Löschenbutton, "Spielstand 3 löschen", 2, CommandButton, "Picture2", 264, 232, 57, 57, \
            "", "", kShown, Disabled) \
    ELEMENT(Löschenbutton, "Spielstand 2 löschen", 1, CommandButton, "Picture2", 264, 160, 57, 57, \
            "", "", kShown, Disabled) \
    ELEMENT(Löschenbutton, "Spielstand 1 löschen", 0, CommandButton, "Picture2", 264, 88, 57, 57, \
            "", "", kShown, Disabled) \
    ELEMENT(Spielstand, "Spielstandauswahl abbrechen", 8, CommandButton, "Picture2", 56, 376, 537, 25, \
            "abbrechen", "", kShown, Font{"Tahoma", 11.25}) \
    ELEMENT(Spielstand, "Spielstand 8", 7, CommandButton, "Picture2", 328, 304, 208, 57, \
            "Spielstand 8", "", kShown, Font{"Tahoma", 15.75}) \
    ELEMENT(Spielstand, "Spielstand 7", 6, CommandButton, "Picture2", 328, 232, 208, 57, \
            "Spielstand 7", "", kShown, Font{"Tahoma", 15.75}) \
    ELEMENT(Spielstand, "Spielstand 6", 5, CommandButton, "Picture2", 328, 160, 208, 57, \
            "Spielstand 6", "", kShown, Font{"Tahoma", 15.75}) \
    ELEMENT(Spielstand, "Spielstand 5", 4, CommandButton, "Picture2", 328, 88, 208, 57, \
            "Spielstand 5", "", kShown, Font{"Tahoma", 15.75}) \
    ELEMENT(Spielstand, "Spielstand 4", 3, CommandButton, "Picture2", 56, 304, 208, 57, \
            "Spielstand 4", "", kShown, Font{"Tahoma", 15.75}) \
    ELEMENT(Spielstand, "Spielstand 3", 2, CommandButton, "Picture2", 56, 232, 208, 57, \
            "Spielstand 3", "", kShown, Font{"Tahoma", 15.75}) \
    ELEMENT(Spielstand, "Spielstand 2", 1, CommandButton, "Picture2", 56, 160, 208, 57, \
            "Spielstand 2", "", kShown, Font{"Tahoma", 15.75}) \
    ELEMENT(Spielstand, "Spielstand 1", 0, CommandButton, "Picture2", 56, 88, 208, 57, \
            "Spielstand 1", "", kShown, Font{"Tahoma", 15.75}) \
    MEMBER(Label2, "Überschrift der Spielstandauswahl", kNone, Label, "Picture2", 88, 16, 473, 57, \
           "Bitte Spielstand auswählen:", "", kShown, Font{"Tahoma", 27.75}, Centred) \
    MEMBER(Picture1, "Positionsfenster", kNone, PictureBox, kWindow, 144, 56, 94, 73, \
           "", "Noscale", kHidden) \
    ELEMENT(cmdMove, "Position eintragen", 6, CommandButton, "Picture1", 58, 5, 25, 20, \
            "ok", "Noscale", kShown) \
    MEMBER(cmdSpeed, "Schrittweite in Pixeln", kNone, TextBox, "Picture1", 8, 45, 25, 20, \
           "1", "Noscale", kShown, Font{"Times New Roman", 9, true}, Centred) \
    ELEMENT(cmdMove, "Image aus- oder einblenden", 5, CommandButton, "Picture1", 58, 45, 25, 20, \
            "hid", "Noscale", kShown) \
    MEMBER(cmdInfo, "Nummer des Images", kNone, TextBox, "Picture1", 8, 5, 25, 20, \
           "1", "Noscale", kShown, Font{"Times New Roman", 9, true}, Centred) \
    ELEMENT(cmdMove, "Image nach unten", 4, CommandButton, "Picture1", 33, 45, 25, 20, \
            "V", "Noscale", kShown) \
    ELEMENT(cmdMove, "Image nach rechts", 3, CommandButton, "Picture1", 58, 25, 25, 20, \
            ">", "Noscale", kShown) \
    ELEMENT(cmdMove, "Image nach oben", 2, CommandButton, "Picture1", 33, 5, 25, 20, \
            "^", "Noscale", kShown) \
    ELEMENT(cmdMove, "Image nach links", 1, CommandButton, "Picture1", 8, 25, 25, 20, \
            "<", "Noscale", kShown) \
    ELEMENT(cmdMove, "Position des Images zeigen", 0, CommandButton, "Picture1", 33, 25, 25, 20, \
            "?", "Noscale", kShown) \
    MEMBER(Beobachtung, "Beobachtungsfenster", kNone, PictureBox, kWindow, 16, 40, 377, 441, \
           "", "Noscale", kHidden) \
    MEMBER(Beobachtungstitel, "Titel des Beobachtungsfensters", kNone, Label, "Beobachtung", 8, 4, 357, 17, \
           "Beobachtung (Strg+W; Doppelklick ändert)", "Noscale", kShown) \
    MEMBER(Beobachtungsliste, "Zustand des Spiels", kNone, ListBox, "Beobachtung", 8, 24, 357, 208, \
           "", "Noscale", kShown) \
    MEMBER(Spurtitel, "Überschrift der Spur", kNone, Label, "Beobachtung", 8, 238, 357, 17, \
           "Spur: die letzten 200 Zeilen", "Noscale", kShown) \
    MEMBER(Spurliste, "Letzte Zeilen der Spur", kNone, ListBox, "Beobachtung", 8, 256, 357, 177, \
           "", "Noscale", kShown) \
    ELEMENT(skinbutton, "Vorlage der Skin-Knöpfe", 0, CommandButton, kWindow, 112, 2, 17, 17, \
            "G", "skinbase", kShown, Font{"MS Sans Serif", 8.25}) \
    MEMBER(Timer1, "Zeitgeber der Statuszeile", kNone, Timer, kWindow, 0, 0, 0, 0, \
           "", "", kStopped) \
    ELEMENT(skinpicturebox, "Vorlage der Inventarplätze", 0, PictureBox, kWindow, 104, 0, 57, 17, \
            "", "skinbase", kHidden, Font{"MS Sans Serif", 8.25}, TwipsInside) \
    MEMBER(Background, "Hintergrundbild des Skins", kNone, Image, kWindow, 232, 32, 49, 17, \
           "", "Noscale", kHidden, Stretch) \
    MEMBER(Label4, "Text des Achievements", kNone, Label, kWindow, 512, 64, 209, 41, \
           "Label4", "Achi", kHidden, Centred, Transparent) \
    MEMBER(Label3, "Überschrift des Achievements", kNone, Label, kWindow, 512, 40, 209, 25, \
           "Label3", "Achi", kHidden, Centred, Transparent) \
    MEMBER(Picture4, "Symbol des Achievements", kNone, Image, kWindow, 416, 40, 73, 65, \
           "", "Achi", kHidden, Stretch) \
    MEMBER(Picture3, "Hintergrund des Achievements", kNone, Image, kWindow, 408, 32, 337, 81, \
           "", "Achi", kHidden, Stretch) \
    MEMBER(Player, "Hintergrundmusik", kNone, MediaPlayer, kWindow, 312, 96, 24, 13, \
           "", "", kHidden) \
    MEMBER(WindowsMediaPlayer1, "Video", kNone, MediaPlayer, kWindow, 320, 456, 384, 245, \
           "", "", kHidden) \
    MEMBER(Label1, "Zeigerkoordinaten", kNone, Label, kWindow, 5, 0, 118, 17, \
           "Y: 0; X: 0", "", kHidden, Font{"Tahoma", 9, true}, Transparent) \
    ELEMENT(skinimage, "Vorlage der Skin- und Ortsimages", 0, Image, kWindow, 88, 0, 57, 17, \
            "", "skinbase", kShown) \
    ELEMENT(skinlabel, "Vorlage der Skin-Beschriftungen", 0, Label, kWindow, 72, 0, 49, 17, \
            "skinlabel", "skinbase", kHidden, Font{"MS Sans Serif", 8.25}) \
    MEMBER(bild, "Bild des Ortes", kNone, Image, kWindow, 8, 32, 113, 89, \
           "", "Bild", kShown, Border{1}, Stretch, CrossPointer)

class MainWindow : public Form {
    // Set once the fixed controls exist, before the members below look them up.
    [[maybe_unused]] bool built_;

public:
    MainWindow();

    // The window's design size: its fixed controls are placed for a window of this size.
    static constexpr int kDesignWidth = 1366;
    static constexpr int kDesignHeight = 768;

    // What a fixed control is for, in a few German words, for debugging output and as its accessible
    // description; empty for the elements that the skin loads.
    static QString role(const Control& control);

    // Fixed controls under their design names. The longer arrays are reached through element().
#define MAINWINDOW_MEMBER(name, ...) Control& name;
#define MAINWINDOW_NO_MEMBER(...)
    MAINWINDOW_FIXED_CONTROLS(MAINWINDOW_MEMBER, MAINWINDOW_NO_MEMBER)
#undef MAINWINDOW_MEMBER
#undef MAINWINDOW_NO_MEMBER

    Control& Löschenbutton(int k) { return *element("Löschenbutton", k); }
    Control& Spielstand(int k) { return *element("Spielstand", k); }
    Control& cmdMove(int k) { return *element("cmdMove", k); }
    // The developer toolbar along the top edge: the focus target "G" and the six buttons, from left to right.
    std::vector<Control*> developerToolbar() const;
    // Elements of the skin arrays; nullptr when not loaded.
    Control* skinbutton(int n) const { return element("skinbutton", n); }
    Control* skinlabel(int n) const { return element("skinlabel", n); }
    Control* skinimage(int n) const { return element("skinimage", n); }
    Control* skinpicturebox(int n) const { return element("skinpicturebox", n); }

    // Window variables.
    int32_t mx = 0, my = 0;         // pointer when a drag of the position panel began
    int16_t codex = 0, codey = 0;   // pointer when a drag of the code panel began
    int16_t internummer = 0;        // next step of the interval list
    bool FadeIn = false;            // direction of the running music fade
    float vergrößerungsfaktor = 1;  // layout scale factor, screen pixels per design pixel
    CodePanelMode eintragenFunktion = CodePanelMode::None; // mode of the code panel
    bool Itembenutzung = false;     // an inventory item is held on the pointer
    int16_t geklicktesbild = 0;     // Image clicked while an item was held
    // What the last change between window and whole screen made of each control it fitted anew: its shape
    // before and after. A control still of the shape it was given goes back to exactly its old one.
    std::unordered_map<const Control*, std::pair<ControlShape, ControlShape>> refitShapes;
};

class MenuForm : public Form {
public:
    MenuForm();
    PopupMenu mnuAktionsmenü;
    PopupMenu mnuCodemenü;
    PopupMenu mnuItemmenü; // the editor's menu of a filled inventory slot
};
