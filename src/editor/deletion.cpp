#include "editor/deletion.h"

void deleteSelectedImage(Game& g) {}
