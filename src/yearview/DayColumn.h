#pragma once
// What sounds on one date: the week view's column of the weekday that date runs, of the program
// that sounds then, on the hours it uses, drawn by the week's own painter with its labels and
// marks. A click selects an entry; a double-click or Enter asks for its timer in the editor.

#include <QWidget>
#include <vector>

#include "analysis/WeekPicture.h"
#include "print/WeekPicturePainter.h"

class DayColumn final : public QWidget {
    Q_OBJECT

public:
    explicit DayColumn(QWidget* parent = nullptr);

    // The column of `weekday` of the picture's program; the picture holds that day's entries
    // alone (dayPicture). emptyText is said across it when nothing sounds.
    void showDay(WeekPicture picture, int weekday, const QString& emptyText);
    // Fits the hours in use into the height the column is given, no less than readable.
    void fitHeight(int height);
    const WeekPicture& picture() const { return m_picture; }
    // The slot of the selected entry, 0 for none.
    int selectedSlot() const { return m_selectedSlot; }

    QSize sizeHint() const override;

signals:
    void timerActivated(int program, int slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    WeekPictureLayout makeLayout() const;
    void layOut();
    const PicturePiece* pieceAt(const QPointF& point) const;
    void select(int slot);

    WeekPicture m_picture;
    int m_weekday = 1;
    QString m_emptyText;
    HourSpan m_hours;
    double m_hourHeight = 40;
    int m_fitHeight = 0;
    WeekPictureLayout m_layout;
    std::vector<PicturePiece> m_pieces;
    int m_selectedSlot = 0;
};
