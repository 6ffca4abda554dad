// The names of places and objects: the entries "Name" and "Name" + n where the game has them, else what a
// player sees of them, the place's id and the picture's file name.
#include "scene/names.h"

#include "support/gamefolder.h"
#include "support/printqstring.h"

#include <gtest/gtest.h>

namespace {

TEST(Names, ComeFromTheScriptFileOrFallBackToWhatThePlayerSees)
{
    GameFolder folder;
    folder.write("data/skript.txt",
                 "[01]\r\nName=Die Hütte\r\nImage1=0;0;True;1;1;1;1;False;aktionen\\truhe.png;True;0\r\nName1=Truhe\r\n"
                 "Image2=0;0;True;1;1;1;1;False;aktionen\\wald\\alte.kerze.png;True;0\r\n"
                 "Image3=0;0;True;1;1;1;1;False;0;True;0\r\nName4=   \r\nImage4=0;0;True;1;1;1;1;False;tuer.jpg;True;0\r\n"
                 "[02]\r\nName=  \r\n");
    const QString script = folder.realPath("data/skript.txt");
    struct Case {
        const char* what;
        QString name;
        QString expected;
    };
    const Case kCases[] = {
        {"a named place", placeName(script, "01"), "Die Hütte"},
        {"a place named with blanks only", placeName(script, "02"), "02"},
        {"a place without section", placeName(script, "07"), "07"},
        {"a named object", objectName(script, "01", 1), "Truhe"},
        {"by its picture, folders and the last extension left off", objectName(script, "01", 2), "alte.kerze"},
        {"an object without picture", objectName(script, "01", 3), "Objekt 3"},
        {"a name of blanks only counts as none", objectName(script, "01", 4), "tuer"},
        {"an object that is not there", objectName(script, "01", 9), "Objekt 9"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.name, c.expected) << c.what;
}

} // namespace
