// Where the staff page puts its labels: each whole on the page, clear of the others, in the
// order of their times, in a font as large as the most crowded day allows.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "analysis/WeekSheet.h"
#include "print/StaffPagePainter.h"

namespace {

constexpr int Prog = 3;

std::uint8_t bcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// Bells every `step` minutes from 07:00, every day; each tenth a period of 25 minutes.
Schedule bells(int count, int step) {
    Schedule schedule;
    for (int slot = 1; slot <= count; ++slot) {
        std::uint8_t* r = schedule.record(Prog, slot);
        std::memset(r, 0, RecordSize);
        const int start = 7 * 60 + (slot - 1) * step;
        r[Field::Number] = static_cast<std::uint8_t>(slot);
        r[Field::Type] = toByte(TimerType::Tracks);
        r[Field::StartHour] = bcd(start / 60 % 24);
        r[Field::StartMinute] = bcd(start % 60);
        if (slot % 10 == 0) {
            const int end = start + 25;
            r[Field::Modes] = ModeFlag::Period;
            r[Field::EndHour] = bcd(end / 60 % 24);
            r[Field::EndMinute] = bcd(end % 60);
        }
        r[Field::WeekDays] = 0x7F;
        r[Field::TypeArea] = static_cast<std::uint8_t>(slot);
        writeWord(r + Field::Zones, 0x3F);
    }
    return schedule;
}

// A device of 300 dots per inch and an A4 page across, 12 mm margins.
class StaffPageLayoutTest : public ::testing::Test {
protected:
    StaffPageLayoutTest() : device(1, 1, QImage::Format_RGB32) {
        device.setDotsPerMeterX(11811);
        device.setDotsPerMeterY(11811);
    }
    const QSizeF page{(297 - 24) / 25.4 * 300, (210 - 24) / 25.4 * 300};
    QImage device;
};

TEST_F(StaffPageLayoutTest, LabelsStandClearOfEachOtherInTheOrderOfTheirTimes) {
    const struct {
        const char* what;
        int count, step;
        bool largest;  // the font need not shrink
    } cases[] = {
        {"a school's day", 20, 30, true},
        {"bells a minute apart", 12, 1, true},
        {"a full program, every few minutes", 99, 9, false},
        {"a full program within two hours", 99, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WeekSheet sheet =
            buildWeekSheet(analyzeWeek(bells(c.count, c.step), Prog), "t.mtf", 1, "");
        const StaffPageLayout layout(device, page, sheet);
        const std::vector<std::vector<QRectF>> columns = layout.labelBoxes();
        ASSERT_EQ(columns.size(), 1u);
        const std::vector<QRectF>& boxes = columns[0];
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(c.count));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(QRectF(QPointF(0, 0), page).contains(boxes[i])) << i;
            if (i) {
                EXPECT_LE(boxes[i - 1].bottom(), boxes[i].top() + 1e-6) << i;
            }
        }
        const double points = layout.labelFont().pointSizeF();
        EXPECT_EQ(points == 10, c.largest) << points;
        EXPECT_GE(points, 3);
    }
}

}  // namespace
