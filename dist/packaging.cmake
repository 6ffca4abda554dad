# The Debian package: what `cmake --install` puts under the prefix, under /usr. Its dependencies are the
# libraries the programs link (found by dpkg-shlibdeps) and what the program loads at run time, which no
# linker sees: Qt's platform plugins for the window system and GStreamer's plugins for music and video. The
# fonts that stand in for the fonts skins name are recommended: without them texts fall back to other fonts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fabelkraft)
set(CPACK_PACKAGE_VENDOR Fabelkraft)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Fabelkraft <fehlerberichte@fabelkraft.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Point-and-Click-Abenteuer spielen und bearbeiten")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Fabelkraft spielt Point-and-Click-Abenteuer, die aus einem Ordner einfacher\n"
  "Dateien bestehen, mit eingebautem Editor (dem Entwicklermodus) und dem\n"
  "Prüfprogramm fabelkraft-check, das ein Spiel prüft und selbst durchspielt.\n"
  "Das Demospiel „Der verzauberte Wald“ ist dabei.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-liberation2, fonts-comic-neue, fonts-dejavu-core")
include(CPack)
