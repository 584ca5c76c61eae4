#pragma once
// The week as a picture in a scrolled area: seven day columns under their names, a clock at the
// left, every entry of one program's week where the machine runs it. It follows the document;
// a click selects, a double-click or Enter asks for the timer, a drag or Alt+arrow asks to move
// it. It changes nothing itself: its owner applies what it asks for to the document.

#include <QAbstractScrollArea>
#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/RunOrder.h"
#include "analysis/TimerMove.h"
#include "analysis/WeekAnalysis.h"
#include "analysis/WeekPicture.h"
#include "document/Document.h"
#include "print/WeekPicturePainter.h"
#include "schedule/Timer.h"

class QTimer;

// The timer the editor shows, as its boxes hold it before it reaches its slot.
struct ShownTimer {
    int program = 1;
    int slot = 1;
    Timer timer;
};

class WeekCanvas final : public QAbstractScrollArea {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    explicit WeekCanvas(const Document& document, QWidget* parent = nullptr);

    // The program shown, 1..8; the run program until another is chosen.
    int program() const { return m_program; }
    void showProgram(int program);
    // Draws the editor's shown timer over its slot, so that the view never disagrees with the
    // editor before the timer is committed; nullopt draws the document's own.
    void showEditedTimer(const std::optional<ShownTimer>& edited);
    // Where the current time of day comes from; the system's clock unless set.
    void setClock(Clock clock);

    // Pixels per hour of the clock.
    double hourHeight() const { return m_hourHeight; }
    void zoomIn();
    void zoomOut();
    // hourHeight pixels an hour, the middle of the area kept where it is.
    void zoomTo(double hourHeight);
    // The whole day in the area's height.
    void zoomToDay();

    const WeekAnalysis& analysis() const { return m_analysis; }
    const WeekPicture& picture() const { return m_picture; }
    // Where everything lies in the viewport now, and each entry's pieces there.
    WeekPictureLayout pictureLayout() const;
    const std::vector<PicturePiece>& pieces() const { return m_pieces; }
    // A point of the picture (as pieces() place it) in the viewport, as scrolled now.
    QPoint toViewport(const QPointF& point) const;
    // The selected entry (an index into analysis().entries), -1 for none.
    int selectedEntry() const { return m_selected; }
    void selectEntry(int entry);
    // The entry in words, as a screen reader announces it: day, times, type, timer, marks.
    QString entryAnnouncement(int entry) const;
    // The row's cells and the analysis's words, as the tool tip shows them.
    QString entryToolTip(int entry) const;

signals:
    void programShown(int program);
    // Double-click or Enter on an entry.
    void timerActivated(int program, int slot);
    // A drop or Alt+arrow: the timer in slot moved by whole minutes.
    void moveRequested(int program, int slot, MoveEdge edge, int minutes);
    // Something the user asked for cannot be done, and why.
    void refused(const QString& why);
    // The selection or the week shown changed.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Drag {
        int slot = 0;
        int day = 0;
        MoveEdge edge = MoveEdge::Start;
        QPointF press;
        bool started = false;
        int minutes = 0;
        QString refusal;
    };

    void follow(const ScheduleChange& change);
    Record editedRecord(const ShownTimer& edited) const;
    // A slot of the program shown, as it is drawn.
    Record drawnRecord(int slot) const;
    // The document's schedule with the editor's shown timer over its slot.
    Schedule drawnSchedule() const;
    // The shown week again from the document, redrawing the days that changed.
    void refresh();
    void showWeek(const Schedule& schedule, bool wholeView);
    void layOut();
    void updateScrollRange();
    void setHourHeight(double height, double anchorY);
    QRectF picturePart() const;
    double headHeight() const;
    double axisWidth() const;
    int today() const;

    const std::uint8_t* entryRecord(int entry) const;
    int entrySlot(int entry) const;
    const PicturePiece* pieceOf(int entry) const;
    void reselect(int slot, int day);
    void ensureSelectionVisible();
    void announceSelection();
    void moveSelection(int key);
    int entryBeside(int entry, int direction) const;
    void activate(int entry);
    void askToMove(int entry, MoveEdge edge, int minutes);
    bool nearLowerEdge(const PicturePiece& piece, const QPointF& point) const;
    void dragTo(const QPointF& point);
    void previewMove(int minutes);
    void endDrag();
    void updateCursor(const QPointF& point);

    const Document& m_document;
    Document::Subscription m_subscription;
    int m_program = 1;
    bool m_followsRunProgram = true;
    Clock m_clock;
    QTimer* m_clockTimer;
    double m_hourHeight = 24;
    bool m_zoomed = false;  // until the user zooms, the whole day fits the area

    WeekAnalysis m_analysis;
    WeekPicture m_picture;
    std::vector<PicturePiece> m_pieces;
    int m_selected = -1;
    std::optional<Drag> m_drag;
    std::optional<ShownTimer> m_edited;
};
