/*
 * Turns a week's entries into labelled pieces in seven day columns and paints them, with the grid,
 * day heads, hour axis and legend around them. layOutPicture cuts each entry that crosses midnight
 * into two pieces and hands every day to a DayLayout, which settles block widths, lanes and label
 * places. paintWeekPicture then gathers the pieces that meet the exposed area in a PictureBatch,
 * which draws them layer by layer. A piece holds an index into the picture's entries and
 * coordinates from the WeekPictureLayout, so both must stay as they were between layout and
 * painting; changes to the day edges belong before layOutPicture.
 */
#include "print/WeekPicturePainter.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/WeekSheet.h"
#include "platform/TextFormat.h"
#include "print/WeekSheetPainter.h"

namespace {

// The small parts of the picture in proportion to its labels' line, so that a sheet drawn at
// 1200 dots an inch has them as large as the screen has.
struct Sizes {
    // At a line height of 14 the unit is 1 and the numbers below are pixels; at 28 every one of
    // them doubles.
    explicit Sizes(double lineHeight) : unit(lineHeight / 14) {}
    // Has to stay the first member: members are initialised in the order they are declared, and
    // all the defaults below read it.
    double unit;
    double minimumBlockHeight = 2 * unit;
    double gap = 1 * unit;  // between neighbouring pieces
    double stripe = 3 * unit;
    double padding = 2 * unit;  // around a label's text
    // The width each lane keeps when a strip of labels presses on the blocks; see leastBlockWidth.
    double minimumLane = 8 * unit;
    // A moment's marker: a small arrowhead whose tip is at its minute; twins side by side.
    double markerWidth = 7 * unit;
    double markerHalfHeight = 4 * unit;
    // The arrowhead takes units 1 to 8 of these 10, so twins side by side stay 3 units apart.
    double markerSpace = 10 * unit;
    double selection = 2 * unit;
};
// Hours between two labels of the axis, the smallest that leaves room for each label.
constexpr std::array<int, 6> AxisSteps = {1, 2, 3, 4, 6, 12};

// Days run from 1 to 7, so 3 gives 4 and 7 wraps to 1.
int nextDay(int day) {
    return day % 7 + 1;
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Takes packed decimal: 0x45 gives "45". A nibble above 9 gives the character that many places
// after '0', so 0x1A reads "1:".
void appendByte(QString& s, std::uint8_t b) {
    // As bcdToText writes it: one character per nibble, so a damaged byte reads as the lists.
    s += QChar(u'0' + (b >> 4));
    s += QChar(u'0' + (b & 0x0F));
}

// "08:45", with the seconds when there are any: a bell at 08:45:30 is not one at 08:45.
QString clockText(const std::uint8_t* time) {
    QString clock;
    // Eight characters are the longest form, "08:45:30". The pointer must have three bytes behind
    // it: hour, minute and second.
    clock.reserve(8);
    appendByte(clock, time[0]);
    clock += QChar(':');
    appendByte(clock, time[1]);
    if (time[2] != 0) {
        clock += QChar(':');
        appendByte(clock, time[2]);
    }
    return clock;
}

}  // namespace

// Unhinted, so that text has the same widths on every system (Windows' hinting rounds each
// glyph's advance to whole pixels) and on the screen as on paper: the labels' layout depends
// on them.
QFont weekPictureFont() {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei")});
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

// Sets the font twice, because a font's line is not as high as its pixel size. For a line of 20, a
// font of 20 pixels that measures 25 high is set to 20 * 20 / 25 = 16 pixels. Sizes are whole
// pixels and at least 1, so the height asked for is met only nearly.
QFontMetricsF metricsOfHeight(double lineHeight) {
    QFont font = weekPictureFont();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(lineHeight))));
    const double natural = QFontMetricsF(font).height();
    if (natural > 0)
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(lineHeight * lineHeight / natural))));
    return QFontMetricsF(font);
}

// The widths of labels, measured once per character: a layout measures thousands of them, made
// of the same few digits and signs. A note is measured whole, once.
class TextWidths final {
public:
    // A width of -1 means not measured yet; 0 would not do, as a character may truly have no
    // width.
    explicit TextWidths(const QFontMetricsF& metrics) : m_metrics(metrics) { m_ascii.fill(-1); }

    // Adds up single advances, which is also how LabelGlyphs sets the characters, so the measured
    // and the drawn width agree. The first character beyond ASCII sends the whole string to
    // whole() instead; the dash in a period's times does so.
    double operator()(const QString& s) {
        double width = 0;
        for (QChar c : s) {
            const char16_t u = c.unicode();
            if (u >= m_ascii.size()) return whole(s);
            double& w = m_ascii[u];
            if (w < 0) w = m_metrics.horizontalAdvance(c);
            width += w;
        }
        return width;
    }

private:
    // Keyed by the full string, so notes and times that recur over the week are measured once as
    // long as this object lives.
    double whole(const QString& s) {
        const auto found = m_whole.constFind(s);
        if (found != m_whole.constEnd()) return *found;
        return *m_whole.insert(s, m_metrics.horizontalAdvance(s));
    }

    // A reference: the metrics must outlive this object.
    const QFontMetricsF& m_metrics;
    std::array<double, 128> m_ascii{};
    QHash<QString, double> m_whole;
};

// The parts a label is made of, each measured once.
struct LabelParts {
    // The texts hold no line breaks or outer spaces of their own; formText joins them, and the
    // widths here let a form be tried before its text is built.
    QString times, start, number, note;
    double timesWidth = 0, startWidth = 0, numberWidth = 0, noteWidth = 0, space = 0;
};

// Pads to two digits, then adds the question mark and the symbol in this order: entry 7, damaged
// and marked, reads "07?" followed by the symbol.
QString numberText(const PictureEntry& e, const std::array<QString, 6>& symbols) {
    QString number =
        e.number < 10 ? QChar('0') + QString::number(e.number) : QString::number(e.number);
    if (e.damaged) number += QChar('?');
    // The symbols come with a leading space from layOutPicture and are indexed by the mark's
    // value, so every mark's value has to stay below 6.
    if (e.mark != Mark::None) number += symbols[static_cast<std::size_t>(e.mark)];
    return number;
}

// Works from the raw time bytes and not from the seconds in start and end, so a damaged time is
// shown as it is stored.
LabelParts labelParts(const PictureEntry& e, const PicturePiece& piece, TextWidths& width,
                      const std::array<QString, 6>& symbols) {
    LabelParts parts;
    const QString start = clockText(e.times.data());
    // The six bytes hold the start first and the end from the fourth on. A moment has no end, and
    // its times are just its start.
    const QString end = e.period ? clockText(e.times.data() + 3) : QString();
    parts.times = e.period ? start + QChar(u'–') + end : start;
    // The rest of a period after midnight is named by its end.
    parts.start = piece.continued ? QChar(u'–') + end : start;
    parts.number = numberText(e, symbols);
    // A moment that is not named loses its note here, so later code may take a moment's note for
    // its name.
    if (e.period || e.named) parts.note = QString::fromStdString(e.note);
    parts.timesWidth = width(parts.times);
    parts.startWidth = piece.continued ? width(parts.start) : width(start);
    parts.numberWidth = width(parts.number);
    parts.noteWidth = parts.note.isEmpty() ? 0 : width(parts.note);
    parts.space = width(QStringLiteral(" "));
    return parts;
}

// What a label says, line by line.
enum class Form : std::uint8_t {
    TimesNumberNote,  // "07:20–17:30 01 外部设备"
    TimesNumberOverNote,
    NumberTimesNote,  // three lines
    TimesNumber,
    NumberOverTimes,
    StartNumber,      // "07:20 01"
    StartNumberNote,  // "08:00 01 第一节 上课"
    Number,
};

// The text of a form has to match the width and line count its Candidate was given, or it leaves
// the box reserved for it. The line feeds are split again when the label is drawn.
QString formText(Form form, const LabelParts& p) {
    const QChar space(' '), line('\n');
    switch (form) {
        case Form::TimesNumberNote:
            return p.times + space + p.number + space + p.note;
        case Form::TimesNumberOverNote:
            return p.times + space + p.number + line + p.note;
        case Form::NumberTimesNote:
            return p.number + line + p.times + line + p.note;
        case Form::TimesNumber:
            return p.times + space + p.number;
        case Form::NumberOverTimes:
            return p.number + line + p.times;
        case Form::StartNumber:
            return p.start + space + p.number;
        case Form::StartNumberNote:
            return p.start + space + p.number + space + p.note;
        case Form::Number:
            break;
    }
    return p.number;
}

// The width is that of the widest line, without padding.
struct Candidate {
    Form form = Form::Number;
    double width = 0;
    int lines = 1;
};

// What a block's label may say, from most to least; the times first, the note where it fits.
std::vector<Candidate> blockCandidates(const LabelParts& p) {
    // The order of the list is the order of preference. With times 80 wide, a space 4, a number 16
    // and a note 60, the head is 100, and the list is 164 by one line, 100 by two, 80 by three,
    // then without the note 100 by one and 80 by two.
    const double head = p.timesWidth + p.space + p.numberWidth;
    std::vector<Candidate> list;
    list.reserve(5);
    if (!p.note.isEmpty()) {
        list.push_back({Form::TimesNumberNote, head + p.space + p.noteWidth, 1});
        list.push_back({Form::TimesNumberOverNote, std::max(head, p.noteWidth), 2});
        list.push_back(
            {Form::NumberTimesNote, std::max({p.numberWidth, p.timesWidth, p.noteWidth}), 3});
    }
    list.push_back({Form::TimesNumber, head, 1});
    list.push_back({Form::NumberOverTimes, std::max(p.numberWidth, p.timesWidth), 2});
    return list;
}

// A label beside its piece is one line: times, start or number alone, the first that fits.
Candidate besideCandidate(const LabelParts& p, bool period, double width) {
    // Falls from the fullest form to the barest. The last one is returned without a test, so a
    // caller gets a label even where `width` is tiny or negative.
    const double timesWidth = p.timesWidth + p.space + p.numberWidth;
    if (period && timesWidth <= width) return {Form::TimesNumber, timesWidth, 1};
    const double startWidth = p.startWidth + p.space + p.numberWidth;
    const double namedWidth = startWidth + p.space + p.noteWidth;
    // Only a moment is offered its note here; a period's note is shown in its block or not at all.
    if (!period && !p.note.isEmpty() && namedWidth <= width)
        return {Form::StartNumberNote, namedWidth, 1};
    if (startWidth <= width) return {Form::StartNumber, startWidth, 1};
    return {Form::Number, p.numberWidth, 1};
}

// Returns a pointer into the list, valid as long as the list is, or null when nothing fits.
const Candidate* firstFitting(const std::vector<Candidate>& list, double width, double height,
                              double lineHeight) {
    for (const Candidate& c : list)
        if (c.width <= width && c.lines * lineHeight <= height) return &c;
    return nullptr;
}

// A block's label in it, across or along, if one with its times fits.
bool placeInside(PicturePiece& piece, const LabelParts& parts, double lineHeight) {
    // Called again each time the block's width changes. When it fails it leaves place, text and
    // label as they were; run() then gives the block a label beside it.
    const Sizes z(lineHeight);
    // Keeps clear of the stripe and the edges: at a unit of 1 that is 6 at the left and 3 at the
    // right, so a block 100 wide offers its label 91.
    const QRectF r = piece.rect.adjusted(z.gap + z.stripe + z.padding, 1, -z.gap - z.padding, -1);
    if (r.width() <= 0 || r.height() <= 0) return false;
    const std::vector<Candidate> list = blockCandidates(parts);
    if (const Candidate* c = firstFitting(list, r.width(), r.height(), lineHeight)) {
        piece.place = LabelPlace::Inside;
        piece.text = formText(c->form, parts);
        piece.label = QRectF(r.left(), r.top(), c->width, c->lines * lineHeight);
        return true;
    }
    // Turning helps only where the block is higher than wide; otherwise the lines would get even
    // less length than across.
    if (r.height() <= r.width()) return false;
    // Width and height change places: the text runs along the block's height and its lines stack
    // over its width.
    if (const Candidate* c = firstFitting(list, r.height(), r.width(), lineHeight)) {
        piece.place = LabelPlace::Turned;
        piece.text = formText(c->form, parts);
        // Turned a quarter left, read upwards, in the top of the block.
        piece.label = QRectF(r.left(), r.top(), c->lines * lineHeight, c->width);
        return true;
    }
    return false;
}

// Lanes of overlapping blocks, found once: the lane of each and how many its cluster needs.
struct Lane {
    // Counted from 0 at the left. `lanes` is the same for every block of a cluster, so its members
    // share the width evenly.
    int lane = 0;
    int lanes = 1;
};

// Expects the blocks in the order of their tops. Each takes the first lane that is free at its
// top. Blocks at 0–100, 50–150 and 100–200 form one cluster with lanes 0, 1 and 0 of two: the
// third starts above 150, where the cluster ends so far, but finds lane 0 free at 100.
std::vector<Lane> findLanes(const std::vector<PicturePiece*>& blocks) {
    std::vector<Lane> lanes(blocks.size());
    std::vector<double> laneBottoms;
    std::size_t clusterBegin = 0;
    double clusterBottom = 0;
    const auto finishCluster = [&](std::size_t end) {
        // How many lanes a cluster needs is known only at its end, so the count is written back to
        // all its blocks then.
        for (std::size_t k = clusterBegin; k < end; ++k)
            lanes[k].lanes = static_cast<int>(laneBottoms.size());
        laneBottoms.clear();
    };
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const QRectF& r = blocks[k]->rect;
        // A block that starts exactly where the cluster ends opens a new one and so gets the full
        // width back.
        if (k > clusterBegin && r.top() >= clusterBottom) {
            finishCluster(k);
            clusterBegin = k;
        }
        const auto free = std::find_if(laneBottoms.begin(), laneBottoms.end(),
                                       [&r](double bottom) { return bottom <= r.top(); });
        lanes[k].lane = static_cast<int>(free - laneBottoms.begin());
        if (free == laneBottoms.end())
            laneBottoms.push_back(r.bottom());
        else
            *free = r.bottom();
        clusterBottom = k == clusterBegin ? r.bottom() : std::max(clusterBottom, r.bottom());
    }
    // The loop closes a cluster only when the next begins, so the last one is closed here.
    if (!blocks.empty()) finishCluster(blocks.size());
    return lanes;
}

// Markers at the same minute stand side by side, each start its own; the place of each from
// the left.
std::vector<int> markerPlaces(const std::vector<PicturePiece*>& moments, int& places) {
    // Needs the moments in time order, as each is compared only with the one before it. Anchors of
    // 100, 100.2 and 140 give the places 0, 1 and 0, and `places` becomes 2.
    std::vector<int> place(moments.size());
    places = moments.empty() ? 0 : 1;
    for (std::size_t k = 1; k < moments.size(); ++k) {
        const bool twin = std::abs(moments[k]->anchor - moments[k - 1]->anchor) < 0.5;
        place[k] = twin ? place[k - 1] + 1 : 0;
        places = std::max(places, place[k] + 1);
    }
    return place;
}

// Labels beside their pieces, one above the other in the order of their starts, each as near
// its start as the others let it and all within the column.
void stackLabels(std::vector<PicturePiece*>& labels, double top, double bottom) {
    // Stable, so that labels with the same anchor keep the order in which run() adds them: moments
    // before blocks.
    std::stable_sort(
        labels.begin(), labels.end(),
        [](const PicturePiece* a, const PicturePiece* b) { return a->anchor < b->anchor; });
    // First downwards: each label is centred on its start unless the one above reaches further.
    // With labels 14 high and anchors 100 and 105, the first lies at 93 to 107 and the second is
    // pushed to 107 to 121.
    double next = top;
    for (PicturePiece* p : labels) {
        const double h = p->label.height();
        p->label.moveTop(std::max(p->anchor - h / 2, next));
        next = p->label.bottom();
    }
    // Then upwards from the column's bottom, so that labels pushed out below move back and shift
    // those above them only as far as needed.
    double limit = bottom;
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        PicturePiece* p = *it;
        if (p->label.bottom() > limit) p->label.moveBottom(limit);
        limit = p->label.top();
    }
    // After the upward pass only the first label can tell whether all fit: if it is not above the
    // top, no other is.
    if (labels.empty() || labels.front()->label.top() >= top) return;
    // More labels than the column holds: evenly over it, overlapping alike.
    const double step = labels.size() > 1 ? (bottom - top - labels.front()->label.height()) /
                                                static_cast<double>(labels.size() - 1)
                                          : 0;
    // Relies on all labels having one height, which besideLabel gives them. Nine labels of 20 in a
    // column of 100 start (100 - 20) / 8 = 10 apart, and the last ends at the bottom.
    for (std::size_t k = 0; k < labels.size(); ++k)
        labels[k]->label.moveTop(top + step * static_cast<double>(k));
}

// One day: blocks in lanes at the left, markers and the labels that stand beside at the right.
class DayLayout final {
public:
    DayLayout(std::vector<PicturePiece>& pieces, const std::vector<PictureEntry>& entries,
              const WeekPictureLayout& layout, int day, TextWidths& widths,
              const std::array<QString, 6>& symbols)
        : m_pieces(pieces),
          m_layout(layout),
          m_sizes(layout.lineHeight()),
          m_column(layout.dayColumn(day)) {
        // One entry of m_parts for each piece, in the same order, since partsOf finds the parts by
        // the piece's position. The vector of pieces must not grow while this object lives,
        // because m_blocks and m_moments point into it.
        m_parts.reserve(pieces.size());
        for (PicturePiece& p : pieces) {
            const PictureEntry& e = entries[static_cast<std::size_t>(p.index)];
            m_parts.push_back(labelParts(e, p, widths, symbols));
            // Has to come before the push below: the size of m_blocks is the index the block is
            // about to get.
            m_blockIndex.push_back(e.period ? static_cast<int>(m_blocks.size()) : -1);
            (e.period ? m_blocks : m_moments).push_back(&p);
        }
    }

    // Tries the narrowest useful strip of labels first, then widens it in two steps, each taken
    // back if a block would lose its label. Only when the widths are final are the markers and the
    // labels beside placed, as their left edge follows from the blocks' share.
    void run() {
        const double lineHeight = m_layout.lineHeight();
        // Lanes depend on the blocks' tops and bottoms alone, so they hold however often the
        // widths change below.
        m_lanes = findLanes(m_blocks);
        int places = 0;
        const std::vector<int> markers = markerPlaces(m_moments, places);
        // Must be set before the first call of stripFor, which counts it in.
        m_markerArea = places * m_sizes.markerSpace;
        bool withStrip = !m_moments.empty();
        // With an empty list no block counts as holding its label, so this strip has room for the
        // start of every one.
        double strip = stripFor([](const LabelParts& p) { return p.startWidth; }, {});
        std::vector<bool> inside = arrangeBlocks(withStrip, strip);
        // A day without moments first gets the whole column for its blocks; a single label that
        // does not fit brings the strip in.
        if (!all(inside) && !withStrip) {
            withStrip = true;
            inside = arrangeBlocks(withStrip, strip);
        }
        // The strip widens for the times of the blocks beside it where the column has room,
        // unless a block would lose the label it holds.
        const auto times = [](const LabelParts& p) { return p.timesWidth; };
        // Now only the blocks left without a label count, so this may even come out narrower than
        // the strip; widen() then declines.
        const double wider = stripFor(times, inside);
        if (widen(withStrip, strip, wider, inside)) strip = wider;
        // And for the names of the moments, likewise.
        double (*blockTimes)(const LabelParts&) = times;
        // The strip differs from `wider` when the first step was not taken. Blocks are then
        // measured by their start again, or the room for names would include times that were
        // refused before.
        if (strip != wider) blockTimes = [](const LabelParts& p) { return p.startWidth; };
        // The result can be dropped: what follows reads `inside` and m_blockWidth, and widen()
        // leaves both at the arrangement that stands.
        widen(withStrip, strip, stripFor(blockTimes, inside, true), inside);
        std::vector<PicturePiece*> beside;
        const double labelLeft = stripLeft() + m_markerArea + m_sizes.gap;
        // Never negative, even when the blocks' least share leaves the strip next to nothing.
        const double labelWidth = std::max(0.0, m_column.right() - m_sizes.gap - labelLeft);
        for (std::size_t k = 0; k < m_moments.size(); ++k) {
            PicturePiece& p = *m_moments[k];
            // Replaces the column-wide rectangle from layOutPicture with a box one line high
            // around the minute, which is what a click hits and what the selection frames.
            p.rect = QRectF(stripLeft() + markers[k] * m_sizes.markerSpace,
                            p.anchor - lineHeight / 2, m_sizes.markerSpace, lineHeight);
            besideLabel(p, labelLeft, labelWidth, false);
            beside.push_back(&p);
        }
        // A block whose label did not fit in it has the strip beside it.
        for (std::size_t k = 0; k < m_blocks.size(); ++k) {
            if (inside[k]) continue;
            besideLabel(*m_blocks[k], labelLeft, labelWidth, true);
            beside.push_back(m_blocks[k]);
        }
        // Must come last, when every label that stands beside has its height and its piece's
        // anchor.
        stackLabels(beside, m_column.top(), m_column.bottom());
    }

private:
    static bool all(const std::vector<bool>& flags) {
        return std::find(flags.begin(), flags.end(), false) == flags.end();
    }

    const LabelParts& partsOf(const PicturePiece* p) const {
        // Finds the parts by the distance from the first piece, so `p` has to point into m_pieces
        // and not at a copy.
        return m_parts[static_cast<std::size_t>(p - m_pieces.data())];
    }

    double stripLeft() const { return m_column.left() + m_blockWidth + m_sizes.gap; }

    double leastBlockWidth() const {
        // Counts the most crowded cluster, but never claims more than half the column. At a unit
        // of 1 and a column of 100, three lanes ask for 24, while ten would ask for 80 and get 50.
        int mostLanes = 0;
        for (const Lane& l : m_lanes) mostLanes = std::max(mostLanes, l.lanes);
        return std::min(m_column.width() / 2, mostLanes * m_sizes.minimumLane);
    }

    // The blocks' share of the column: all of it without a strip of labels; with one, what the
    // strip leaves, yet room for their lanes. Which blocks then hold their labels.
    std::vector<bool> arrangeBlocks(bool withStrip, double strip) {
        // Without blocks the strip begins at the column's left edge. With a strip the blocks'
        // least share wins over it, so the labels may get less room than `strip` asked for.
        if (m_blocks.empty())
            m_blockWidth = 0;
        else if (!withStrip)
            m_blockWidth = m_column.width();
        else
            m_blockWidth = std::max(m_column.width() - strip, leastBlockWidth());
        std::vector<bool> inside(m_blocks.size());
        for (std::size_t k = 0; k < m_blocks.size(); ++k) {
            // Each cluster divides the share by its own count: of 60, two overlapping blocks get
            // 30 each, while a block alone on its hours keeps 60.
            const double lane = m_blockWidth / m_lanes[k].lanes;
            QRectF& r = m_blocks[k]->rect;
            // setLeft leaves the right edge where it was, so the width has to be set after it.
            r.setLeft(m_column.left() + m_lanes[k].lane * lane);
            r.setWidth(lane);
            // Also rewrites the label, so that it matches the width just given.
            inside[k] = placeInside(*m_blocks[k], partsOf(m_blocks[k]), m_layout.lineHeight());
        }
        return inside;
    }

    // Markers and the widest label beside them: every moment's and every start's with `width`
    // of its time, the blocks' that hold their own labels left out.
    // The strip at wider where the column has room and no block loses its label; inside says
    // which blocks hold theirs then.
    bool widen(bool withStrip, double strip, double wider, std::vector<bool>& inside) {
        // A strip that is no wider gains nothing, and one that cuts into the blocks' least share
        // is refused before anything is moved.
        if (wider <= strip || m_column.width() - wider < leastBlockWidth()) return false;
        const std::vector<bool> widened = arrangeBlocks(withStrip, wider);
        // Compares how many blocks hold their labels before and after.
        if (std::count(widened.begin(), widened.end(), true) ==
            std::count(inside.begin(), inside.end(), true)) {
            inside = widened;
            return true;
        }
        // The trial has overwritten rectangles, labels and m_blockWidth, so the old arrangement is
        // made again and not merely remembered.
        inside = arrangeBlocks(withStrip, strip);
        return false;
    }

    // The width of markers and labels together. `width` picks the time text a block is measured
    // by; a moment always counts with its start, and with its name if `names` is set. At a unit of
    // 1, two marker places (20) and a widest label of 30 + 4 + 16 = 50 give 20 + 4 + 50 + 4 = 78.
    template <typename TimeWidth>
    double stripFor(TimeWidth width, const std::vector<bool>& inside, bool names = false) const {
        double widest = 0;
        for (std::size_t k = 0; k < m_pieces.size(); ++k) {
            const int block = m_blockIndex[k];
            if (block >= 0 && !inside.empty() && inside[static_cast<std::size_t>(block)]) continue;
            const LabelParts& parts = m_parts[k];
            double time = block >= 0 ? width(parts) : parts.startWidth;
            // A moment's note is its name: only a named one has one.
            if (names && block < 0 && !parts.note.isEmpty()) time += parts.space + parts.noteWidth;
            widest = std::max(widest, time + parts.space + parts.numberWidth);
        }
        // run() uses three of the four gaps: before the markers, after them and at the column's
        // right edge. The fourth is spare width for the labels.
        return m_markerArea + 4 * m_sizes.gap + widest + 2 * m_sizes.padding;
    }

    void besideLabel(PicturePiece& p, double left, double width, bool period) {
        // The padding is taken off before choosing a form and put back into the box, so the text
        // keeps its distance from the tag's edges.
        const Candidate c = besideCandidate(partsOf(&p), period, width - 2 * m_sizes.padding);
        p.place = LabelPlace::Beside;
        p.text = formText(c.form, partsOf(&p));
        // The top is provisional; stackLabels sets it from the anchor and the neighbours.
        p.label = QRectF(left, p.anchor, c.width + 2 * m_sizes.padding, m_layout.lineHeight());
    }

    // This and the layout are held by reference: results are written straight into the caller's
    // pieces.
    std::vector<PicturePiece>& m_pieces;
    const WeekPictureLayout& m_layout;
    const Sizes m_sizes;
    const QRectF m_column;
    std::vector<LabelParts> m_parts;
    std::vector<int> m_blockIndex;  // of each piece among the blocks, -1 for a moment
    std::vector<PicturePiece*> m_blocks, m_moments;
    std::vector<Lane> m_lanes;
    double m_markerArea = 0;
    // Set by the latest arrangeBlocks; stripLeft() follows from it and is only final once the
    // widening is done.
    double m_blockWidth = 0;
};

// An entry's edge: the type's colour, or the mark's, thicker for a skip or a clash; dashed for
// a damaged time.
struct Edge {
    QColor colour;
    double width = 1;
    bool dashed = false;
};

// A mark's colour replaces the type's in any case, but only marks other than Note make the edge
// two units wide instead of one.
Edge edgeOf(const PictureEntry& e, const Sizes& z) {
    const bool strong = e.mark != Mark::None && e.mark != Mark::Note;
    return {e.mark == Mark::None ? typeColours(e.type).strong : markColours(e.mark).symbol,
            (strong ? 2.0 : 1.0) * z.unit, e.damaged};
}

QColor fillOf(const PictureEntry& e) {
    return e.mark == Mark::None ? typeColours(e.type).fill : markColours(e.mark).background;
}

// Labels drawn from glyphs looked up once per character: a dense week has hundreds of labels
// made of the same few digits and signs, and shaping each anew costs more than all else drawn.
// A text with a character the font lacks is drawn as text, with the fallback it needs.
class LabelGlyphs final {
public:
    explicit LabelGlyphs(const QFont& font) : m_font(QRawFont::fromFont(font)) {}

    void draw(QPainter& painter, const QPointF& baseline, const QString& text) {
        // compose() fills the index and position lists as it checks the text, and is not tried at
        // all with a font that did not load.
        if (!m_font.isValid() || !compose(text)) {
            painter.drawText(baseline, text);
            return;
        }
        QGlyphRun run;
        run.setRawFont(m_font);
        run.setGlyphIndexes(m_indexes);
        run.setPositions(m_positions);
        painter.drawGlyphRun(baseline, run);
    }

private:
    struct Glyph {
        // 0 is the number fonts keep for their missing glyph, so here it stands for a character
        // the font does not have.
        quint32 index = 0;
        double advance = 0;
    };

    // Stops at the first character without a glyph. What was gathered by then is not drawn, and
    // the next call clears it.
    bool compose(const QString& text) {
        m_indexes.clear();
        m_positions.clear();
        double x = 0;
        for (QChar c : text) {
            const Glyph* glyph = glyphOf(c);
            if (!glyph) return false;
            m_indexes.push_back(glyph->index);
            m_positions.push_back(QPointF(x, 0));
            x += glyph->advance;
        }
        return true;
    }

    const Glyph* glyphOf(QChar c) {
        const auto found = m_glyphs.constFind(c.unicode());
        // Missing characters are remembered as well, so a note the font cannot show does not cost
        // a lookup each time.
        if (found != m_glyphs.constEnd()) return found->index ? &*found : nullptr;
        Glyph glyph;
        const QList<quint32> indexes = m_font.glyphIndexesForString(QString(c));
        if (indexes.size() == 1 && indexes.front() != 0) {
            glyph.index = indexes.front();
            const QList<QPointF> advances = m_font.advancesForGlyphIndexes(indexes);
            glyph.advance = advances.isEmpty() ? 0 : advances.front().x();
        }
        const auto added = m_glyphs.insert(c.unicode(), glyph);
        // The pointer lasts only until the next insertion into the table, so a caller has to use
        // it before asking for another character.
        return added->index ? &*added : nullptr;
    }

    QRawFont m_font;
    QHash<char16_t, Glyph> m_glyphs;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};

// What a paint draws, gathered by colour, so that a dense week takes a few calls per kind of
// thing rather than several per entry; drawn in layers, each over the one before.
class PictureBatch final {
public:
    explicit PictureBatch(const Sizes& sizes) : m_sizes(sizes) {}
    const Sizes& sizes() const { return m_sizes; }

    // BlockFill to BlockEdge are painted by a loop over their values, so these three must stay
    // together and in this order. Joins and markers have lists of their own, and Layers at the end
    // sizes the array of fills.
    enum Layer { BlockFill, Stripe, BlockEdge, Join, TagFill, TagEdge, Marker, Selection, Layers };

    void fill(Layer layer, const QColor& colour, const QRectF& rect) {
        groupOf(m_fills[layer], colour.rgba()).push_back(rect);
    }
    // A rectangle's edges as filled bars, those where it goes on left open.
    void edges(Layer layer, const Edge& edge, const QRectF& r, bool openTop = false,
               bool openBottom = false) {
        // Dashes need a pen, so such an edge is kept as lines; it takes the pen's width and not
        // its own.
        if (edge.dashed) {
            auto& lines = groupOf(m_dashed, edge.colour.rgba());
            if (!openTop) lines.emplace_back(r.topLeft(), r.topRight());
            if (!openBottom) lines.emplace_back(r.bottomLeft(), r.bottomRight());
            lines.emplace_back(r.topLeft(), r.bottomLeft());
            lines.emplace_back(r.topRight(), r.bottomRight());
            return;
        }
        // The bars lie half inside the outline and half outside. The level ones are longer by one
        // width to fill the corners: with a width of 2 and sides at 10 and 50, the top bar starts
        // at 9 and is 42 wide.
        const double w = edge.width, half = w / 2;
        auto& bars = groupOf(m_fills[layer], edge.colour.rgba());
        if (!openTop) bars.emplace_back(r.left() - half, r.top() - half, r.width() + w, w);
        if (!openBottom) bars.emplace_back(r.left() - half, r.bottom() - half, r.width() + w, w);
        bars.emplace_back(r.left() - half, r.top(), w, r.height());
        bars.emplace_back(r.right() - half, r.top(), w, r.height());
    }
    void join(const QColor& colour, const QPointF& from, const QPointF& to) {
        groupOf(m_joins, colour.rgba()).emplace_back(from, to);
    }
    void marker(const QColor& colour, const QPointF& tip) {
        groupOf(m_markers, colour.rgba()).push_back(tip);
    }
    // Keeps a pointer, so the pieces must stay in place until paint() is done.
    void text(const PicturePiece& piece) { m_texts.push_back(&piece); }

    void paint(QPainter& painter, double ascent, double lineHeight) const {
        // drawRects would outline every rectangle with the current pen, so the pen is off for each
        // layer of fills and on only for lines and text.
        painter.setPen(Qt::NoPen);
        for (int layer = BlockFill; layer <= BlockEdge; ++layer) fillAll(painter, m_fills[layer]);
        for (const auto& [colour, lines] : m_dashed) {
            QPen pen{QColor::fromRgba(colour), 1, Qt::DashLine};
            painter.setPen(pen);
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
        for (const auto& [colour, lines] : m_joins) {
            // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's scale.
            painter.setPen(QPen(QColor::fromRgba(colour), 0));
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
        painter.setPen(Qt::NoPen);
        fillAll(painter, m_fills[TagFill]);
        fillAll(painter, m_fills[TagEdge]);
        // After the tags, so that an arrowhead lies over the line that leaves from its tip. At a
        // unit of 1, a tip at (50, 100) has its other corners at (43, 96) and (43, 104).
        for (const auto& [colour, tips] : m_markers) {
            painter.setBrush(QColor::fromRgba(colour));
            for (const QPointF& tip : tips) {
                const QPointF corners[3] = {
                    tip + QPointF(-m_sizes.markerWidth, -m_sizes.markerHalfHeight), tip,
                    tip + QPointF(-m_sizes.markerWidth, m_sizes.markerHalfHeight)};
                painter.drawConvexPolygon(corners, 3);
            }
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
        // Built from the painter's current font, so that font has to be set before paint(); the
        // glyphs found are kept for this one paint.
        LabelGlyphs glyphs(painter.font());
        for (const PicturePiece* piece : m_texts)
            drawLabelText(painter, glyphs, *piece, ascent, lineHeight);
        painter.setPen(Qt::NoPen);
        fillAll(painter, m_fills[Selection]);
    }

private:
    template <typename Item>
    using Groups = std::vector<std::pair<QRgb, std::vector<Item>>>;

    template <typename Item>
    static std::vector<Item>& groupOf(Groups<Item>& groups, QRgb colour) {
        // A plain search, as a picture has just a handful of colours. The reference returned lasts
        // until another group is added to the same list.
        for (auto& [key, items] : groups)
            if (key == colour) return items;
        return groups.emplace_back(colour, std::vector<Item>()).second;
    }

    static void fillAll(QPainter& painter, const Groups<QRectF>& groups) {
        for (const auto& [colour, rects] : groups) {
            painter.setBrush(QColor::fromRgba(colour));
            painter.drawRects(rects.data(), static_cast<int>(rects.size()));
        }
    }

    // The lines of a label from the top left of its box; along a block, read upwards.
    void drawLabelText(QPainter& painter, LabelGlyphs& glyphs, const PicturePiece& piece,
                       double ascent, double lineHeight) const {
        const bool turned = piece.place == LabelPlace::Turned;
        if (turned) {
            // After the shift to the box's lower left corner and the quarter turn, x runs up the
            // page and y to the right, so a second line lands to the right of the first. The state
            // is saved because this must not reach the next label.
            painter.save();
            painter.translate(piece.label.left(), piece.label.bottom());
            painter.rotate(-90);
        }
        // A label beside has its padding within its box, while for one in a block placeInside has
        // already taken the padding off.
        const QPointF origin = turned ? QPointF(0, 0)
                               : piece.place == LabelPlace::Beside
                                   ? piece.label.topLeft() + QPointF(m_sizes.padding, 0)
                                   : piece.label.topLeft();
        qsizetype from = 0;
        // Runs at least once; the part after the last line feed ends the loop.
        for (int line = 0;; ++line) {
            const qsizetype end = piece.text.indexOf(QChar('\n'), from);
            const QString part = piece.text.mid(from, end < 0 ? -1 : end - from);
            glyphs.draw(painter, origin + QPointF(0, ascent + line * lineHeight), part);
            if (end < 0) break;
            from = end + 1;
        }
        if (turned) painter.restore();
    }

    const Sizes m_sizes;
    // One list of colour groups for each Layer value.
    Groups<QRectF> m_fills[Layers];
    Groups<QLineF> m_dashed, m_joins;
    Groups<QPointF> m_markers;
    std::vector<const PicturePiece*> m_texts;
};

// A label beside its piece: a tag in the entry's colour, joined to the start it names.
void addBesideLabel(PictureBatch& batch, const PictureEntry& e, const PicturePiece& piece,
                    const QPointF& from) {
    // The line ends at the middle of the tag's left side, so it slopes when stackLabels has moved
    // the tag away from its minute.
    batch.join(typeColours(e.type).strong, from,
               QPointF(piece.label.left(), piece.label.center().y()));
    batch.fill(PictureBatch::TagFill, fillOf(e), piece.label);
    Edge edge = edgeOf(e, batch.sizes());
    // Tags are small, so a strong edge of 2 units is cut to 1.5 here; an ordinary one of 1 stays.
    edge.width = std::min(edge.width, 1.5 * batch.sizes().unit);
    batch.edges(PictureBatch::TagEdge, edge, piece.label);
    batch.text(piece);
}

void addBlock(PictureBatch& batch, const PictureEntry& e, const PicturePiece& piece) {
    const Sizes& z = batch.sizes();
    // Inset on both sides, so blocks in neighbouring lanes stand two gaps apart though their
    // rectangles touch.
    const QRectF r = piece.rect.adjusted(z.gap, 0, -z.gap, 0);
    batch.fill(PictureBatch::BlockFill, fillOf(e), r);
    batch.fill(PictureBatch::Stripe, typeColours(e.type).strong,
               QRectF(r.left(), r.top(), z.stripe, r.height()));
    // Open at the edge where it goes on in another column.
    batch.edges(PictureBatch::BlockEdge, edgeOf(e, z), r, piece.continued, piece.continues);
    // A label in the block, across or turned, needs neither tag nor line.
    if (piece.place != LabelPlace::Beside) {
        batch.text(piece);
        return;
    }
    // The line leaves just below the block's top, but not below the bottom of a very low block.
    addBesideLabel(batch, e, piece, QPointF(r.right(), std::min(piece.anchor + 1, r.bottom())));
}

void addMarker(PictureBatch& batch, const PictureEntry& e, const PicturePiece& piece) {
    const Sizes& z = batch.sizes();
    // Taken from the anchor and not from the label, so the tip keeps to its minute wherever the
    // label was moved.
    const QPointF tip(piece.rect.left() + z.gap + z.markerWidth, piece.anchor);
    addBesideLabel(batch, e, piece, tip);
    batch.marker(e.mark == Mark::None ? typeColours(e.type).strong : markColours(e.mark).symbol,
                 tip);
}

void addPiece(PictureBatch& batch, const PictureEntry& e, const PicturePiece& piece,
              const PictureStyle& style) {
    if (e.period)
        addBlock(batch, e, piece);
    else
        addMarker(batch, e, piece);
    // Compares slots and not pieces, so both parts of a period that crosses midnight are framed.
    if (e.slot != style.selectedSlot) return;
    const Edge selected{style.highlight, batch.sizes().selection, false};
    batch.edges(PictureBatch::Selection, selected, piece.rect.adjusted(0, -1, 0, 1));
    if (piece.place == LabelPlace::Beside)
        batch.edges(PictureBatch::Selection, selected, piece.label.adjusted(-1, -1, 1, 1));
}

void paintGrid(QPainter& painter, const WeekPictureLayout& layout, const PictureStyle& style,
               const QRectF& exposed) {
    const QRectF& columns = layout.columns();
    painter.fillRect(columns.intersected(exposed), style.background);
    // Half hours get a line only from 48 pixels an hour, which keeps any two lines at least 24
    // apart.
    const bool halves = layout.hourHeight() >= 48;
    QColor half = style.grid;
    half.setAlpha(half.alpha() / 2);
    // Steps of half an hour, the odd ones being the half hours; 48 is the line at 24:00.
    for (int step = 0; step <= 48; ++step) {
        if (step % 2 && !halves) continue;
        const double y = layout.y(step * 1800);
        // The one pixel of tolerance keeps a line that lies right at the border of the exposed
        // area.
        if (y < exposed.top() - 1 || y > exposed.bottom() + 1) continue;
        painter.setPen(QPen(step % 2 ? half : style.grid, 0));
        painter.drawLine(QPointF(columns.left(), y), QPointF(columns.right(), y));
    }
    painter.setPen(QPen(style.grid, 0));
    // Seven days have eight edges; the last is the right side of the columns.
    for (int day = 1; day <= 8; ++day) {
        const double x = day <= 7 ? layout.dayColumn(day).left() : columns.right();
        painter.drawLine(QPointF(x, std::max(columns.top(), exposed.top())),
                         QPointF(x, std::min(columns.bottom(), exposed.bottom())));
    }
}

void paintEmptyText(QPainter& painter, const WeekPictureLayout& layout, const PictureStyle& style) {
    const QRectF& columns = layout.columns();
    // The band from 11:00 to 13:00, around the middle of the day, and at least one line high when
    // the hours are drawn very small.
    const double top = layout.y(11 * 3600);
    const QRectF band(columns.left(), top, columns.width(),
                      std::max(layout.y(13 * 3600) - top, QFontMetricsF(painter.font()).height()));
    painter.setPen(style.text);
    painter.drawText(band, Qt::AlignCenter | Qt::TextWordWrap, style.emptyText);
}

void paintNow(QPainter& painter, const WeekPictureLayout& layout, std::pair<int, int> now) {
    const auto [day, second] = now;
    // Needed because dayColumn clamps: a day of 0 would otherwise be drawn on day 1.
    if (day < 1 || day > 7) return;
    const QRectF column = layout.dayColumn(day);
    const double y = layout.y(second);
    painter.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2));
    painter.drawLine(QPointF(column.left(), y), QPointF(column.right(), y));
    painter.setBrush(QColor(0xD0, 0x10, 0x10));
    painter.drawEllipse(QPointF(column.left() + 3, y), 3, 3);
    painter.setBrush(Qt::NoBrush);
}

// One item of the legend: its chip's colours, the symbol in it and its name.
struct LegendItem {
    QColor fill, edge;
    QString symbol, name;
};

std::vector<LegendItem> legendItems(const PictureStyle& style) {
    // The items are fixed and the list is never empty, which the legend's height relies on when it
    // reads the last item's line.
    std::vector<LegendItem> items;
    for (TimerType type :
         {TimerType::Tracks, TimerType::Device, TimerType::Segment, TimerType::Radio}) {
        const TypeColours colours = typeColours(type);
        items.push_back({colours.fill, colours.strong, QString(), text(typeName(type))});
    }
    for (Mark mark : {Mark::NotExecuted, Mark::Clash, Mark::Note}) {
        const MarkColours colours = markColours(mark);
        items.push_back(
            {colours.background, colours.symbol, text(markSymbol(mark)), text(markName(mark))});
    }
    items.push_back(
        {style.background, style.text, QStringLiteral("?"), QStringLiteral("时间字节有误")});
    items.push_back(
        {style.background, style.text, QStringLiteral("▶"), QStringLiteral("时刻：长度未知")});
    return items;
}

double legendItemWidth(const QFontMetricsF& metrics, const LegendItem& item) {
    // Must add up the same parts paintPictureLegend draws: the chip, 4 pixels, the name, and space
    // before the next item. With a line height of 20 and a name 60 wide, 25.6 + 4 + 60 + 32 =
    // 121.6.
    const double size = metrics.height() * 0.8;
    return size * 1.6 + 4 + metrics.horizontalAdvance(item.name) + 2 * size;
}

// The legend's items in lines of `width`: the line of each.
std::vector<int> legendLines(const QFontMetricsF& metrics, const std::vector<LegendItem>& items,
                             double width) {
    std::vector<int> lines;
    double x = 0;
    int line = 0;
    for (const LegendItem& item : items) {
        const double w = legendItemWidth(metrics, item);
        if (x > 0 && x + w > width) {
            ++line;
            x = 0;
        }
        lines.push_back(line);
        x += w;
    }
    return lines;
}

}  // namespace

WeekPictureLayout::WeekPictureLayout(const QRectF& columns, double hourHeight, double lineHeight)
    : WeekPictureLayout(columns, hourHeight, metricsOfHeight(lineHeight)) {}

// The height of `columns` is not used: it is always 24 times the hour's height.
WeekPictureLayout::WeekPictureLayout(const QRectF& columns, double hourHeight,
                                     const QFontMetricsF& metrics)
    : m_columns(columns.left(), columns.top(), columns.width(), 24 * hourHeight),
      m_hourHeight(hourHeight),
      m_metrics(metrics) {
    // Edge k is the right side of day k and the left side of day k + 1. All lookups by day go
    // through these edges, so changing them is enough to reshape the week.
    for (int k = 0; k <= 7; ++k) m_dayEdges[k] = m_columns.left() + k * m_columns.width() / 7;
}

QRectF WeekPictureLayout::dayColumn(int day) const {
    // Days out of range get the nearest column, so 0 gives day 1 and 9 gives day 7.
    const auto k = static_cast<std::size_t>(std::clamp(day, 1, 7));
    return QRectF(m_dayEdges[k - 1], m_columns.top(), m_dayEdges[k] - m_dayEdges[k - 1],
                  m_columns.height());
}

// With 40 pixels an hour, 08:30 is second 30600 and lies 30600 * 40 / 3600 = 340 below the top.
// Seconds outside the day are not clamped.
double WeekPictureLayout::y(int second) const {
    return m_columns.top() + second * m_hourHeight / 3600;
}

int WeekPictureLayout::secondAt(double y) const {
    // The inverse of y(), rounded down. A point above the columns gives 0, and one at their bottom
    // or below gives 24:00, which is no second within the day.
    const double second = (y - m_columns.top()) * 3600 / m_hourHeight;
    return std::clamp(static_cast<int>(std::floor(second)), 0, SecondsPerDay);
}

int WeekPictureLayout::dayAt(double x) const {
    // 0 means outside the columns; the right edge itself no longer belongs to them.
    if (x < m_columns.left() || x >= m_columns.right()) return 0;
    // A day of no width is passed over, as its right edge is not beyond its left one.
    for (int day = 1; day <= 7; ++day)
        if (x < m_dayEdges[static_cast<std::size_t>(day)]) return day;
    // Reached only if rounding left the last edge a little short of the columns' right side.
    return 7;
}

// Two lanes of blocks, and markers for a start and its twin beside a marked label.
double WeekPictureLayout::minimumDayWidth() const {
    // Measured in parts, as a label is.
    const double label =
        m_metrics.horizontalAdvance(QStringLiteral("00:00")) +
        m_metrics.horizontalAdvance(QChar(' ')) +
        m_metrics.horizontalAdvance(QStringLiteral("00 ") + text(markSymbol(Mark::Clash)));
    // The small parts come to 45 units, so at a unit of 1 a label of 60.3, rounded up to 61, needs
    // a day 106 wide.
    const Sizes z(lineHeight());
    return 2 * z.minimumLane + 2 * z.markerSpace + std::ceil(label) + 2 * z.padding + 5 * z.gap;
}

double WeekPictureLayout::emptyDayWidth() const {
    return m_metrics.horizontalAdvance(text(dayName(6))) + 8;
}

namespace {

// Indexed by day, with 0 unused. The day after a period that crosses midnight counts as well, as
// it shows the rest of it.
std::array<bool, 8> daysWithEntries(const WeekPicture& picture) {
    std::array<bool, 8> has{};
    for (const PictureEntry& e : picture.entries) {
        has[static_cast<std::size_t>(e.day)] = true;
        if (e.crossesMidnight()) has[static_cast<std::size_t>(nextDay(e.day))] = true;
    }
    return has;
}

}  // namespace

double WeekPictureLayout::minimumWidth(const WeekPicture& picture) const {
    const std::array<bool, 8> has = daysWithEntries(picture);
    double width = 0;
    for (int day = 1; day <= 7; ++day)
        width += has[static_cast<std::size_t>(day)] ? minimumDayWidth() : emptyDayWidth();
    return width;
}

void WeekPictureLayout::narrowEmptyDays(const WeekPicture& picture) {
    const std::array<bool, 8> has = daysWithEntries(picture);
    const int busy = static_cast<int>(std::count(has.begin() + 1, has.end(), true));
    // With no busy day the division below would be by zero, and with seven there is nothing to
    // narrow.
    if (busy == 0 || busy == 7) return;
    // An empty day never grows beyond an even seventh. In a width of 700 with five busy days and
    // 40 for an empty one, each busy day gets (700 - 2 * 40) / 5 = 124.
    const double empty = std::min(emptyDayWidth(), m_columns.width() / 7);
    const double full = (m_columns.width() - (7 - busy) * empty) / busy;
    double x = m_columns.left();
    for (int day = 1; day <= 7; ++day) {
        m_dayEdges[static_cast<std::size_t>(day - 1)] = x;
        x += has[static_cast<std::size_t>(day)] ? full : empty;
    }
    // Set exactly, so that rounding in the sum does not leave a sliver at the right.
    m_dayEdges[7] = m_columns.right();
}

// Moves every edge to one side or the other: for day 3, edges 0 to 2 go left and 3 to 7 right,
// which leaves the other days no width. Call it before the pieces are laid out.
void WeekPictureLayout::showOnlyDay(int day) {
    for (int k = 0; k <= 7; ++k)
        m_dayEdges[static_cast<std::size_t>(k)] = k < day ? m_columns.left() : m_columns.right();
}

bool PicturePiece::contains(const QPointF& point) const {
    // A label in its block lies within the rectangle already, so only one beside adds to the area.
    return rect.contains(point) || (place == LabelPlace::Beside && label.contains(point));
}

// Covers the line between the two as well, since that runs from within the rectangle to the
// label's side.
QRectF PicturePiece::bounds() const {
    return place == LabelPlace::Beside ? rect.united(label) : rect;
}

std::vector<PicturePiece> layOutPicture(const WeekPicture& picture,
                                        const WeekPictureLayout& layout) {
    // Indexed by day from 1; the first list stays empty.
    std::array<std::vector<PicturePiece>, 8> days;
    const auto& entries = picture.entries;
    const double least = Sizes(layout.lineHeight()).minimumBlockHeight;
    // Gives even a period of no length a visible height. A moment gets the same low rectangle for
    // now, and DayLayout replaces it.
    const auto span = [&layout, least](int day, int from, int to) {
        const QRectF column = layout.dayColumn(day);
        const double top = layout.y(from);
        const double bottom = std::max(layout.y(to), top + least);
        return QRectF(column.left(), top, column.width(), bottom - top);
    };
    // The rest of a period from the day before starts at 00:00: first on its day.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PictureEntry& e = entries[i];
        if (!e.crossesMidnight()) continue;
        const int day = nextDay(e.day);
        PicturePiece piece;
        // The link back to the entry; pieces can only be painted with the picture they were laid
        // out from.
        piece.index = static_cast<int>(i);
        piece.day = day;
        piece.rect = span(day, 0, e.end);
        piece.anchor = layout.y(0);
        piece.continued = true;
        days[static_cast<std::size_t>(day)].push_back(piece);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PictureEntry& e = entries[i];
        // The first part of a period that crosses midnight ends with its day; the loop above has
        // placed the rest.
        const int end = e.crossesMidnight() ? SecondsPerDay : e.end;
        PicturePiece piece;
        piece.index = static_cast<int>(i);
        piece.day = e.day;
        piece.rect = span(e.day, e.start, e.period ? end : e.start);
        piece.anchor = layout.y(e.start);
        piece.continues = e.crossesMidnight();
        // Entries keep the picture's order within a day, and findLanes and markerPlaces count on
        // that being the order of their starts.
        days[static_cast<std::size_t>(e.day)].push_back(piece);
    }
    std::vector<PicturePiece> pieces;
    pieces.reserve(entries.size() + 8);
    // Shared by all seven days, so a text measured for one is known for the others.
    TextWidths widths(layout.metrics());
    std::array<QString, 6> symbols;
    // The space is part of the symbol, so that numberText can append it as it is. No mark has no
    // symbol, and its place stays empty.
    for (Mark mark : {Mark::Note, Mark::Clash, Mark::NotExecuted, Mark::Silent, Mark::NeverRuns})
        symbols[static_cast<std::size_t>(mark)] = QChar(' ') + text(markSymbol(mark));
    for (int day = 1; day <= 7; ++day) {
        auto& list = days[static_cast<std::size_t>(day)];
        // Works on the day's list in place; it is copied to the result only once all positions are
        // final.
        DayLayout(list, entries, layout, day, widths, symbols).run();
        pieces.insert(pieces.end(), list.begin(), list.end());
    }
    return pieces;
}

const PicturePiece* pieceAt(const std::vector<PicturePiece>& pieces, const QPointF& point) {
    // Searched from the end, so that where pieces overlap the one added to the paint later is
    // found. The pointer is into the vector, and null means no piece is there.
    const auto hit = std::find_if(pieces.rbegin(), pieces.rend(),
                                  [&point](const PicturePiece& p) { return p.contains(point); });
    return hit == pieces.rend() ? nullptr : &*hit;
}

void paintWeekPicture(QPainter& painter, const WeekPictureLayout& layout,
                      const WeekPicture& picture, const std::vector<PicturePiece>& pieces,
                      const PictureStyle& style, const QRectF& exposed) {
    painter.save();
    paintGrid(painter, layout, style, exposed);
    if (picture.entries.empty() && !style.emptyText.isEmpty())
        paintEmptyText(painter, layout, style);
    // Takes the line height from the painter's font on its own device. That font has to match the
    // metrics the pieces were laid out with, or labels will not fit the boxes made for them.
    const QFontMetricsF metrics(painter.font(), painter.device());
    PictureBatch batch{Sizes(metrics.height())};
    for (const PicturePiece& piece : pieces)
        if (piece.bounds().intersects(exposed))
            addPiece(batch, picture.entries[static_cast<std::size_t>(piece.index)], piece, style);
    batch.paint(painter, metrics.ascent(), metrics.height());
    // Last, so that the line of the present time lies over blocks and labels.
    if (style.now) paintNow(painter, layout, *style.now);
    painter.restore();
}

void paintDayHeads(QPainter& painter, const WeekPictureLayout& layout, const QRectF& heads,
                   const PictureStyle& style, int today) {
    painter.save();
    painter.fillRect(heads, style.background);
    for (int day = 1; day <= 7; ++day) {
        const QRectF column = layout.dayColumn(day);
        QFont font = painter.font();
        // Set for every day, true or false, because the font is taken from the painter and still
        // carries the last day's choice.
        font.setBold(day == today);
        painter.setFont(font);
        painter.setPen(style.text);
        QString name = text(dayName(day));
        // Measured in the font just chosen, as bold is wider. A column too narrow for the name
        // shows its last character alone.
        if (QFontMetricsF(font).horizontalAdvance(name) > column.width() - 2) name = name.right(1);
        painter.drawText(QRectF(column.left(), heads.top(), column.width(), heads.height()),
                         Qt::AlignCenter, name);
    }
    painter.setPen(QPen(style.grid, 0));
    painter.drawLine(heads.bottomLeft(), heads.bottomRight());
    painter.restore();
}

void paintTimeAxis(QPainter& painter, const WeekPictureLayout& layout, const QRectF& axis,
                   const PictureStyle& style) {
    painter.save();
    painter.fillRect(axis, style.background);
    const double lineHeight = QFontMetricsF(painter.font()).height();
    // With a line height of 14, labels need 21 pixels each; at 10 pixels an hour, 2 hours give 20
    // and are too few, so every third hour is named.
    const auto fits = [&](int step) { return step * layout.hourHeight() >= 1.5 * lineHeight; };
    const auto step = std::find_if(AxisSteps.begin(), AxisSteps.end(), fits);
    // When even 12 hours are too tight, only the two ends of the day are named. All steps divide
    // 24, so the last label is 24:00 in each case.
    const int hours = step == AxisSteps.end() ? 24 : *step;
    painter.setPen(style.text);
    for (int hour = 0; hour <= 24; hour += hours) {
        const double y = layout.y(hour * 3600);
        // The first and the last label move inside the day's height instead of standing half
        // outside it.
        const double top =
            std::clamp(y - lineHeight / 2, layout.y(0), layout.y(SecondsPerDay) - lineHeight);
        painter.drawText(QRectF(axis.left(), top, axis.width() - 4, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(twoDigits(hour)) + QStringLiteral(":00"));
    }
    painter.restore();
}

double pictureLegendHeight(const QFontMetricsF& metrics, double width) {
    // A default style will do: the style changes the items' colours, not their names, and only the
    // names decide the lines.
    const std::vector<int> lines = legendLines(metrics, legendItems(PictureStyle()), width);
    return (lines.back() + 1) * metrics.height() * 1.3;
}

double paintPictureLegend(QPainter& painter, const QPointF& topLeft, double width,
                          const PictureStyle& style) {
    painter.save();
    const QFontMetricsF metrics(painter.font());
    const double size = metrics.height() * 0.8, lineHeight = metrics.height() * 1.3;
    const std::vector<LegendItem> items = legendItems(style);
    const std::vector<int> lines = legendLines(metrics, items, width);
    double x = topLeft.x();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const LegendItem& item = items[k];
        // Begins again at the left when the item's line differs from the one before.
        if (k > 0 && lines[k] != lines[k - 1]) x = topLeft.x();
        const double top = topLeft.y() + lines[k] * lineHeight;
        const QRectF box(x, top + (lineHeight - size) / 2, size * 1.6, size);
        painter.fillRect(box, item.fill);
        painter.setPen(QPen(item.edge, 0));
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, item.symbol);
        painter.setPen(style.text);
        const double nameWidth = metrics.horizontalAdvance(item.name) + 2;
        painter.drawText(QRectF(box.right() + 4, top, nameWidth, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, item.name);
        // The same width that legendLines counted, so items break where it said and do not run
        // past `width`.
        x += legendItemWidth(metrics, item);
    }
    painter.restore();
    // The height used, equal to what pictureLegendHeight gives for the same metrics and width.
    return (lines.back() + 1) * lineHeight;
}

void paintPictureLegend(QPainter& painter, const QRectF& area, const PictureStyle& style) {
    // Centres the first line in the area; if the width forces more lines, they follow below it.
    const double lineHeight = QFontMetricsF(painter.font()).height() * 1.3;
    paintPictureLegend(painter, QPointF(area.left(), area.center().y() - lineHeight / 2),
                       area.width(), style);
}

TypeColours typeColours(TimerType type) {
    switch (type) {
        case TimerType::Tracks:
            return {QColor(0x2E, 0x7D, 0x32), QColor(0xD7, 0xEE, 0xD8)};
        case TimerType::Device:
            return {QColor(0x5F, 0x5F, 0x5F), QColor(0xE4, 0xE4, 0xE4)};
        case TimerType::Segment:
            return {QColor(0x6A, 0x1B, 0x9A), QColor(0xE8, 0xDA, 0xF2)};
        case TimerType::Radio:
            return {QColor(0x00, 0x74, 0x80), QColor(0xD3, 0xF0, 0xF2)};
        case TimerType::None:
            break;
    }
    // Reached for None and for a value outside the enumeration, so the function returns colours in
    // every case.
    return {Qt::black, Qt::white};
}
