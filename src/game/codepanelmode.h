// The jobs of developer mode's code panel Picture5. The window keeps the job the panel is doing in
// eintragenFunktion; an opening action sets it, and the store button Command1 acts by it. What each job
// shows, checks and writes is one row of the editor's table of code modes.
#pragma once

#include <cstdint>

enum class CodePanelMode : uint8_t {
    None,        // no opening action has set a job yet: the store button only asks and ends
    Aktionscode, // the action script of selectedImage
    Imagecode,   // the Image entry of selectedImage
    Imgadd,      // a new Image entry
    Onload,      // the place's Onload script
    Unload,      // the place's Unload entry
    Musik,       // the place's background music
    Sonder,      // a named script of the section "Sonderaktionen"
    Itemsuche,   // the place's Itemsuche script: what a held item does on its objects
    Start,       // the start script of the section "Start"
    Itemskript,  // the script of an item in the section "Items"
    Itemsaetze,  // the sentences of an item in \data\objekte\quotes.ini
    Direkt,      // runs the code instead of writing it
    Name,        // the name of selectedImage, Name<n>
    Ortsname,    // the place's name, Name
};
