/*
 * Fits the 9:16 frame into a window using whole-number arithmetic, and maps window positions into
 * it. In decides which side limits the size, fills that side and centres the other; Contains and
 * FromWindow work from the result.
 */
#include "app/desktop/PortraitFrame.h"

#include <algorithm>

namespace desktop {

PortraitFrame PortraitFrame::In(int windowWidth, int windowHeight) {
    // A minimised window reports no pixels; the frame still has some, so nothing divides by zero.
    const long long width = std::max(windowWidth, 1);
    const long long height = std::max(windowHeight, 1);
    PortraitFrame frame;
    // Compares the two shapes by cross-multiplying, which avoids fractions; long long leaves room
    // for the products. A 1920 by 1080 window gives 30720 > 9720, so height limits: width is (9720
    // + 8) / 16 = 608, rounded to nearest, and x is 656.
    if (width * kAspectHeight > height * kAspectWidth) {
        frame.height = static_cast<int>(height);
        frame.width = static_cast<int>(std::max(1LL, (height * kAspectWidth + kAspectHeight / 2) / kAspectHeight));
    } else {
        frame.width = static_cast<int>(width);
        frame.height = static_cast<int>(std::max(1LL, (width * kAspectHeight + kAspectWidth / 2) / kAspectWidth));
    }
    frame.x = static_cast<int>((width - frame.width) / 2);
    frame.y = static_cast<int>((height - frame.height) / 2);
    return frame;
}

bool PortraitFrame::Contains(engine::Vector3 position) const {
    return position.x >= static_cast<float>(x) && position.x <= static_cast<float>(x + width) &&
           position.y >= static_cast<float>(y) && position.y <= static_cast<float>(y + height);
}

engine::Vector3 PortraitFrame::FromWindow(engine::Vector3 position) const {
    return {std::clamp(position.x - static_cast<float>(x), 0.0f, static_cast<float>(width)),
            std::clamp(position.y - static_cast<float>(y), 0.0f, static_cast<float>(height)), 0.0f};
}

}  // namespace desktop
