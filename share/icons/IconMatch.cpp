/*
 * Brings two images to one premultiplied 32-bit format, reduces them to their largest channel
 * difference, and holds that against a small tolerance.
 */
#include "IconMatch.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Files exported on another processor differ by one level; one more for rounding.
constexpr int AntialiasingTolerance = 2;

int channelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                     std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

int largestChannelDifference(const QImage& a, const QImage& b) {
    // The loops below index both images by the first one's size, so this check must come before
    // them.
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            largest = std::max(largest, channelDifference(p[col], q[col]));
    }
    return largest;
}

bool iconMatches(const QImage& file, const QImage& drawing) {
    const int difference = largestChannelDifference(file, drawing);
    // The lower bound matters: -1, the answer for unequal sizes, would otherwise pass as a
    // difference within the tolerance.
    return difference >= 0 && difference <= AntialiasingTolerance;
}
