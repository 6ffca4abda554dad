// The main window frmMain: the form with every fixed control of the window in its design order, its tags,
// fonts and places, and the window's own variables. The skin builder adds the skin and place elements
// behind the fixed controls at run time. The hidden form xtra only owns the two developer popup menus.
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

class MainWindow : public Form {
public:
    MainWindow();

    // Fixed controls, under their design names. Single elements of control arrays are named here too
    // (codebutton is element 1 of its array); the longer arrays are reached through element().
    Control& Devbutton;
    Control& Itempicture;
    Control& Picture6;
    Control& Command7;
    Control& Command6;
    Control& Label8;
    Control& codebutton; // codebutton(1)
    Control& bugbutton;  // bugbutton(0)
    Control& Picture5;
    Control& Command9;
    Control& List1;
    Control& Text2;
    Control& Command8;
    Control& File1;
    Control& Command5;
    Control& Command4;
    Control& Command3;
    Control& Command2;
    Control& Command1;
    Control& Text1;
    Control& Label7;
    Control& Label6;
    Control& Label5;
    Control& Fade;
    Control& achibutton; // achibutton(1)
    Control& intervaltimer;
    Control& achievementtimer;
    Control& invbutton;  // invbutton(0)
    Control& varbutton;  // varbutton(1)
    Control& Picture2;
    // Löschenbutton(0..7), Spielstand(0..8) inside Picture2
    Control& Label2;
    Control& Picture1;
    // cmdMove(0..6) inside Picture1
    Control& cmdSpeed;
    Control& cmdInfo;
    Control& Timer1;
    Control& Background;
    Control& Label4;
    Control& Label3;
    Control& Picture4;
    Control& Picture3;
    Control& Player;
    Control& WindowsMediaPlayer1;
    Control& Label1;
    Control& bild;

    Control& Löschenbutton(int k) { return *element("Löschenbutton", k); }
    Control& Spielstand(int k) { return *element("Spielstand", k); }
    Control& cmdMove(int k) { return *element("cmdMove", k); }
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
};
