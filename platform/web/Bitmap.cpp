// In the browser, bitmaps are decoded by stb_image (StbBitmap.h says what it reads and what not).
#include "platform/Bitmap.h"

#include "platform/web/StbBitmap.h"

TBitmapRGB DecodeBitmap(std::string_view Bytes, TRowOrder Order) { return DecodeBitmapWithStb(Bytes, Order); }
