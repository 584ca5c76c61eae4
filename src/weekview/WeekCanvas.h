#pragma once
// The week as a picture in a scrolled area: seven day columns under their names, a clock at the
// left, every entry of one program's week where the machine runs it, and every start a
// same-start twin hides beside that twin. At first it shows the hours the week uses. It follows
// the document; a click selects, a double-click or Enter asks for the timer, a drag or Alt+arrow
// asks to move it. It changes nothing itself: its owner applies what it asks for to the document.

#include <QAbstractScrollArea>
#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/ListRows.h"
#include "analysis/RunOrder.h"
#include "analysis/TimerMove.h"
#include "analysis/WeekAnalysis.h"
#include "analysis/WeekPicture.h"
#include "document/Document.h"
#include "print/WeekPicturePainter.h"
#include "schedule/Timer.h"

class QPainter;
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
    // The whole day in the area's height, from now on as the area changes size.
    void zoomToDay();
    // The hours the week uses in the area's height, as at first.
    void zoomToHoursInUse();
    // The hours the area shows, [first, last) as far as it shows them whole.
    HourSpan shownHours() const;

    const WeekAnalysis& analysis() const { return m_analysis; }
    const WeekPicture& picture() const { return m_picture; }
    // Where everything lies in the picture, and each entry's pieces there.
    const WeekPictureLayout& pictureLayout() const { return m_layout; }
    const std::vector<PicturePiece>& pieces() const { return m_pieces; }
    // A point of the picture (as pieces() place it) in the viewport, as scrolled now.
    QPoint toViewport(const QPointF& point) const;
    // The selected entry (an index into picture().entries), -1 for none.
    int selectedEntry() const { return m_selected; }
    void selectEntry(int entry);
    // The entry in words, as a screen reader announces it: day, times, type, timer, marks.
    QString entryAnnouncement(int entry) const;
    // The row's cells and the analysis's words, as the tool tip shows them.
    QString entryToolTip(int entry) const;
    // While a drag goes on, the time the dragged edge would move to, as the pointer shows it.
    QString dragTime() const;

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
    void changeEvent(QEvent* event) override;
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
        QPointF pointer;  // in the viewport
        QString time;     // where the dragged edge would be
    };
    // How the zoom follows the area: the hours in use or the whole day fit it, or the user chose.
    enum class Fit { HoursInUse, WholeDay, Chosen };

    void follow(const ScheduleChange& change);
    Record editedRecord(const ShownTimer& edited) const;
    // A slot of the program shown, as it is drawn.
    Record drawnRecord(int slot) const;
    // The document's schedule with the editor's shown timer over its slot.
    Schedule drawnSchedule() const;
    // The shown week again from the document, redrawing the days that changed.
    void refresh();
    void showNewWeek();
    void nameEntries(WeekPicture& picture) const;
    void showWeek(const Schedule& schedule, bool wholeView);
    void layOut();
    void fit();
    void updateScrollRange();
    void setHourHeight(double height, double anchorY);
    QRectF picturePart() const;
    double headHeight() const;
    double axisWidth() const;
    double columnsWidth() const;
    QPointF scroll() const;
    QPointF toPicture(const QPointF& viewportPoint) const;
    const PicturePiece* pieceUnder(const QPointF& viewportPoint) const;
    QRectF dragTimeRect() const;
    void paintDragTime(QPainter& painter) const;
    int today() const;

    const PictureEntry& drawnEntry(int entry) const;
    const std::uint8_t* entryRecord(int entry) const;
    ListRow entryRow(int entry) const;
    std::vector<std::string> entryExplanationLines(int entry) const;
    int entrySlot(int entry) const;
    const PicturePiece* pieceOf(int entry) const;
    void reselect(int slot, int day);
    void ensureSelectionVisible();
    void announceSelection();
    void moveSelection(int key);
    int entryBeside(int entry, int direction) const;
    void activate(int entry);
    void askToMove(int entry, MoveEdge edge, int minutes);
    bool moveKey(int key, Qt::KeyboardModifiers modifiers);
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
    Fit m_fit = Fit::HoursInUse;

    WeekAnalysis m_analysis;
    WeekPicture m_picture;
    WeekPictureLayout m_layout;
    std::vector<PicturePiece> m_pieces;
    int m_selected = -1;
    std::optional<Drag> m_drag;
    std::optional<ShownTimer> m_edited;
};
