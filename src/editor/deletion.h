// Deleting an Image ("Image löschen" in an Image's popup menu): its entry and action script leave the
// script file, the Images and action scripts above it move down by one, and the place is loaded again.
#pragma once

struct Game;

// Deletes the Image selectedImage of the place on screen, after the author's confirmation.
void deleteSelectedImage(Game& g);
