/*
 * Carries what a timer plays between a Timer record and the boxes of a form. show fills the boxes
 * from a record, layOut decides which of them are seen and how they are captioned, and read builds
 * the record back. The first text box is shared: it holds track 1, the start of a range, a segment
 * or a station, so the chosen type decides its meaning. Neither show nor typeChosen calls layOut,
 * so the form has to do so after either.
 */
#include "editdialogs/ContentBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/TextFormat.h"

namespace {

// The same bounds as the editor's boxes.
constexpr int MaxTrack = 999;
constexpr int MaxSegment = 3;
constexpr int MaxStation = 99;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// The radios are stored in the order of the type's byte, which starts at 1: byte 3 is types[2]. A
// byte outside the array gives nullptr, just like a type the form does not offer, and offers()
// relies on that.
QRadioButton* ContentBoxes::typeRadio(TimerType type) const {
    const int index = static_cast<int>(toByte(type)) - 1;
    if (index < 0 || index >= static_cast<int>(m_w.types.size())) return nullptr;
    return m_w.types[static_cast<std::size_t>(index)];
}

void ContentBoxes::show(const Timer& c) {
    // Falling back to tracks needs a form that has the tracks radio, because the next line uses it
    // unchecked.
    const TimerType type = offers(c.type) ? c.type : TimerType::Tracks;
    typeRadio(type)->setChecked(true);
    (c.modes & ModeFlag::Range ? m_w.trackRange : m_w.tenTracks)->setChecked(true);
    if (m_w.period) (c.modes & ModeFlag::Period ? m_w.period : m_w.moment)->setChecked(true);
    if (m_w.random) (c.modes & ModeFlag::Random ? m_w.random : m_w.sequential)->setChecked(true);
    // All ten boxes are filled first; a range, segment or station then overwrites the boxes it
    // shares, so this loop has to come before them.
    for (std::size_t i = 0; i < TrackCount; ++i)
        m_w.trackEdits[i]->setText(text(threeDigits(c.tracks[i])));
    QLineEdit* first = m_w.trackEdits[0];
    if (type == TimerType::Tracks && (c.modes & ModeFlag::Range)) {
        first->setText(text(threeDigits(c.firstTrack)));
        m_w.trackEdits[1]->setText(text(threeDigits(c.lastTrack)));
    }
    if (type == TimerType::Segment) first->setText(text(twoDigits(c.segment)));
    if (type == TimerType::Radio) first->setText(text(twoDigits(c.station)));
}

TimerType ContentBoxes::chosenType() const {
    // The inverse of typeRadio: the radio at index 2 stands for type byte 3.
    for (std::size_t i = 0; i < m_w.types.size(); ++i)
        if (m_w.types[i] && m_w.types[i]->isChecked()) return static_cast<TimerType>(i + 1);
    return TimerType::Tracks;
}

bool ContentBoxes::overPeriod() const {
    if (m_w.period) return m_w.period->isChecked();
    return chosenType() == TimerType::Radio;
}

void ContentBoxes::typeChosen(TimerType type) {
    // Tracks is not named here, so choosing it leaves the time mode as it was.
    if (!m_w.period) return;
    if (type == TimerType::Device || type == TimerType::Radio) m_w.period->setChecked(true);
    if (type == TimerType::Segment) m_w.moment->setChecked(true);
}

void ContentBoxes::layOut() {
    const TimerType type = chosenType();
    const bool tracks = type == TimerType::Tracks;
    const bool range = tracks && m_w.trackRange->isChecked();
    m_w.trackForm->setVisible(tracks);
    if (m_w.moment) {
        m_w.moment->setEnabled(tracks);
        m_w.period->setEnabled(tracks);
    }
    if (m_w.random) {
        const bool period = overPeriod();
        m_w.playOrder->setVisible(tracks);
        // Random play needs a period. The choice is put back to sequential and not just disabled,
        // because read looks at isChecked and would still take Random from a disabled radio.
        if (!period) m_w.sequential->setChecked(true);
        m_w.sequential->setEnabled(period);
        m_w.random->setEnabled(period);
    }
    // No box for a device, one for a segment or the radio, two for a range, otherwise all ten.
    const std::size_t shown = !tracks ? (type == TimerType::Device ? 0 : 1)
                              : range ? 2
                                      : TrackCount;
    for (std::size_t i = 0; i < TrackCount; ++i) {
        m_w.trackEdits[i]->setVisible(i < shown);
        m_w.trackLabels[i]->setVisible(i < shown);
    }
    const char* first = type == TimerType::Segment ? "录音段落号"
                        : type == TimerType::Radio ? "收音机电台号"
                        : range                    ? "起始曲目"
                                                   : "曲目1";
    m_w.trackLabels[0]->setText(QString::fromUtf8(first));
    m_w.trackLabels[1]->setText(range ? QStringLiteral("终止曲目") : QStringLiteral("曲目2"));
    // BoxChecks names a refused box by its accessible name, so that has to follow the caption.
    // Only the first two captions change.
    for (std::size_t i = 0; i < 2; ++i)
        m_w.trackEdits[i]->setAccessibleName(m_w.trackLabels[i]->text());
}

// The modes are rebuilt from zero, but number fields the chosen type does not use keep the values
// of the record passed in.
Timer ContentBoxes::read(BoxChecks& checks, Timer c) const {
    QLineEdit* first = m_w.trackEdits[0];
    c.type = chosenType();
    c.modes = 0;
    if (overPeriod()) c.modes |= ModeFlag::Period;
    const bool tracks = c.type == TimerType::Tracks;
    if (tracks && m_w.trackRange->isChecked()) c.modes |= ModeFlag::Range;
    if (tracks && m_w.random && m_w.random->isChecked()) c.modes |= ModeFlag::Random;
    if (tracks && (c.modes & ModeFlag::Range)) {
        // A failed check returns the low bound 0 and is already recorded. The zero test below then
        // refuses the box again, but BoxChecks keeps the first refusal, so the more exact message
        // stands.
        c.firstTrack = static_cast<std::uint16_t>(checks.number(first, 0, MaxTrack));
        c.lastTrack = static_cast<std::uint16_t>(checks.number(m_w.trackEdits[1], 0, MaxTrack));
        if (c.firstTrack == 0) checks.refuse(first, "请填写起始曲目（1-999）。");
        if (c.lastTrack == 0) checks.refuse(m_w.trackEdits[1], "请填写终止曲目（1-999）。");
    } else if (tracks) {
        bool any = false;
        for (std::size_t i = 0; i < TrackCount; ++i) {
            // Single zeros are accepted as unused places; only ten zeros in a row are refused.
            c.tracks[i] = static_cast<std::uint16_t>(checks.number(m_w.trackEdits[i], 0, MaxTrack));
            any = any || c.tracks[i] != 0;
        }
        if (!any) checks.refuse(first, "请至少填写一个曲目号（1-999）。");
    }
    if (c.type == TimerType::Segment) {
        c.segment = static_cast<std::uint8_t>(checks.number(first, 0, MaxSegment));
        if (c.segment == 0) checks.refuse(first, "请填写录音段落号（1-3）。");
    }
    if (c.type == TimerType::Radio) {
        c.station = static_cast<std::uint8_t>(checks.number(first, 0, MaxStation));
        if (c.station == 0) checks.refuse(first, "请填写收音机电台号（1-99）。");
    }
    return c;
}
