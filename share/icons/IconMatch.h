#pragma once
// Whether an exported icon still shows what the program draws. Processors differ by a level
// here and there: Qt converts to the PNG file's straight alpha, and antialiases edges, along
// code paths of its own per instruction set. A changed drawing moves some pixel by far more.

#include <QImage>

// The largest difference of one channel of one pixel, -1 when the sizes differ. Premultiplied,
// as drawn and as seen: the straight colour of a nearly transparent pixel may jump far when its
// premultiplied value moves by a level.
int largestChannelDifference(const QImage& a, const QImage& b);
// Equal sizes and no channel of any pixel further apart than antialiasing moves it.
bool iconMatches(const QImage& file, const QImage& drawing);
