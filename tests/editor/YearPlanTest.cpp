// "学年安排…" in the editor's strip: its place, its key, and no window without a document.
#include "EditorFixture.h"
#include "yearview/YearPlanWindow.h"

namespace {

// Adds nothing to the fixture; TEST_F takes the suite's name from the class.
class EditorYearPlanStrip : public EditorFixture {};

TEST_F(EditorYearPlanStrip, TheButtonSitsInTheStripWithItsKey) {
    QPushButton* yearPlan = button("yearPlanButton");
    EXPECT_EQ(yearPlan->parentWidget()->objectName(), "commandStrip");
    // Compared exactly, in pixels relative to the strip: x 16 to 115, y 484 to 508.
    EXPECT_EQ(yearPlan->geometry(), QRect(16, 484, 100, 25));
    EXPECT_EQ(yearPlan->text(), "学年安排…");
    EXPECT_EQ(yearPlan->accessibleName(), "学年安排…");
    EXPECT_TRUE(yearPlan->toolTip().contains("Ctrl+Shift+Y"));
    EXPECT_FALSE(yearPlan->isEnabled()) << "no plan without a document";
    // Pressed before newDocument() on purpose: the same key must open nothing now and the window
    // afterwards.
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(commands->yearPlan().window(), nullptr);
    newDocument();
    EXPECT_TRUE(yearPlan->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
    // ASSERT rather than EXPECT, since the next line dereferences the pointer.
    ASSERT_TRUE(commands->yearPlan().window());
    EXPECT_TRUE(commands->yearPlan().window()->isVisible());
}

}  // namespace
