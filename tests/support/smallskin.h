// The small skin of the tiny games that tests, benchmarks and fuzz targets write: design 600 high, 800 wide;
// bild at top 40, left 10, 600 by 400; the three menu buttons and the status line below it; the inventory
// slots in a row below those, 36 by 36 pixels with a three-dimensional border (32 by 32 inside).
#pragma once

#include <QString>

inline QString smallSkinText(const QString& caption, int slotCount = 12)
{
    QString t = QStringLiteral("[Form]\r\nForm=%1;600;800;0;Tahoma;8;False;0;0\r\nBild=40;10;400;600;1;0;0\r\n"
                               "[Objekte]\r\n")
                    .arg(caption);
    t += QStringLiteral("Button1=Beenden;450;650;30;100;Tahoma;8;False;True;0\r\n"
                        "Button2=Speichern;490;650;30;100;Tahoma;8;False;True;0\r\n"
                        "Button3=Laden;530;650;30;100;Tahoma;8;False;True;0\r\n"
                        "Label1=;570;10;20;600;Tahoma;8;False;16777215;0;True;0;0\r\n");
    for (int i = 1; i <= slotCount; ++i)
        t += QStringLiteral("PictureBox%1=1;1;True;450;%2;36;36;False;False;16777215;0;True;0\r\n").arg(i).arg(10 + 40 * (i - 1));
    return t;
}
