#include "app/tray/tray_icon_image.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Whether the digit's pixels, and only they, have the digit colour in its 5 x 7 cell.
bool ShowsDigit(const QImage& image, int x, int y, int digit)
{
    const std::uint8_t* rows = TrayDigitRows(digit);
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column) {
            const bool lit = (rows[row] & (0x10 >> column)) != 0;
            if ((image.pixel(x + column, y + row) == kTrayDigitColor.rgba()) != lit)
                return false;
        }
    return true;
}

TEST(TrayIconImage, PictureAndDigitsByTheUnreadWord)
{
    struct Case
    {
        std::uint32_t word;
        int index;
        int tens;
        int units;
    };
    const Case cases[] = {
        {0, 0, -1, -1},
        {7, 1, 0, 7},
        {42, 1, 4, 2},
        {123, 1, 9, 9},
        {0x80000000u, 2, 0, 0},
        {0x80000000u | 15, 2, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(TrayIconIndex(c.word), c.index);
        const QImage image = TrayIconImage(c.word);
        ASSERT_EQ(image.size(), QSize(16, 16));
        if (c.tens < 0)
            continue;
        EXPECT_TRUE(ShowsDigit(image, kTrayTensX, kTrayDigitsY, c.tens));
        EXPECT_TRUE(ShowsDigit(image, kTrayUnitsX, kTrayDigitsY, c.units));
    }
    EXPECT_NE(TrayIconImage(7).pixel(12, 6), TrayIconImage(0x80000000u | 7).pixel(12, 6));
}

} // namespace
