/*
 * Converts between the boxes and a mask with bit 0 for Monday; checkDays sets the state without
 * emitting clicked, clickDays goes through real clicks.
 */
#include "widgets/WeekdayBoxes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <utility>

std::uint8_t checkedDays(const WeekdayBoxes& boxes) {
    std::uint8_t days = 0;
    for (std::size_t n = 0; n < boxes.size(); ++n)
        if (boxes[n]->isChecked()) days |= static_cast<std::uint8_t>(1u << n);
    return days;
}

void checkDays(const WeekdayBoxes& boxes, std::uint8_t days) {
    for (std::size_t n = 0; n < boxes.size(); ++n) boxes[n]->setChecked(days & (1u << n));
}

void clickDays(const WeekdayBoxes& boxes, std::uint8_t days) {
    clickBoxes(boxes, days);
}

void clickBoxes(std::span<QCheckBox* const> boxes, unsigned bits) {
    // With Monday and Saturday ticked, bits 0x1F click Tuesday to Friday and Saturday; Monday
    // already agrees and is left alone.
    for (std::size_t n = 0; n < boxes.size(); ++n)
        if (boxes[n]->isChecked() != bool(bits & (1u << n))) boxes[n]->click();
}

void connectQuickDays(const WeekdayBoxes& boxes, QAbstractButton* workDays,
                      QAbstractButton* weekend, QAbstractButton* wholeWeek) {
    // Each connection holds its own copy of the pointers, so the boxes themselves must still exist
    // when a button is clicked.
    for (const auto& [button, days] : {std::pair{workDays, WorkDays}, std::pair{weekend, Weekend},
                                       std::pair{wholeWeek, WholeWeek}})
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [boxes, days = days] { clickDays(boxes, days); });
}
