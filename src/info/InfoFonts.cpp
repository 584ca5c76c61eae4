/*
 * Builds fonts sized in pixels from an ordered list of CJK families.
 */
#include "info/InfoFonts.h"

QStringList songFamilies() {
    return {"SimSun", "NSimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC"};
}

QFont infoFont(int pixelSize, const QStringList& families) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}
