#pragma once
// What a timer plays, in boxes as the editor offers them: the type, the form of the tracks, the
// time mode and play order, and the ten boxes that hold tracks, a range, a segment or a station.
// A form may offer less: the series' end bell has no device, and its radio plays over a period.

#include <array>

#include "editdialogs/DialogParts.h"
#include "schedule/Timer.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

struct ContentWidgets {
    // Memory tracks, device, segment, radio; nullptr for a type the form does not offer.
    std::array<QRadioButton*, 4> types{};
    QRadioButton* tenTracks = nullptr;
    QRadioButton* trackRange = nullptr;
    QWidget* trackForm = nullptr;  // the row of the two above
    // Without them the radio plays over a period and every other type at a moment.
    QRadioButton* moment = nullptr;
    QRadioButton* period = nullptr;
    // Without them the tracks play in sequence.
    QRadioButton* sequential = nullptr;
    QRadioButton* random = nullptr;
    QWidget* playOrder = nullptr;  // the row of the two above
    std::array<QLineEdit*, TrackCount> trackEdits{};
    std::array<QLabel*, TrackCount> trackLabels{};
};

class ContentBoxes final {
public:
    explicit ContentBoxes(const ContentWidgets& widgets) : m_w(widgets) {}

    // The boxes show what content plays; a type the form does not offer shows as tracks.
    void show(const Timer& content);
    TimerType chosenType() const;
    bool overPeriod() const;
    // After a click on a type: as in the editor, a device and the radio run for a period, a
    // segment plays once.
    void typeChosen(TimerType type);
    // Which boxes are seen and what they are called, for the type and forms chosen.
    void layOut();
    // base with the sound of the boxes: type, modes, tracks, segment or station. Boxes left so
    // that nothing would play are refused, naming the box to fill.
    Timer read(BoxChecks& checks, Timer base) const;

private:
    QRadioButton* typeRadio(TimerType type) const;
    bool offers(TimerType type) const { return typeRadio(type) != nullptr; }

    ContentWidgets m_w;
};
