// Until bitmaps are read: no image is specified.
#include "models/TextureGL.h"

void PrepareImage(const std::string&) {}
