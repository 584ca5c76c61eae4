/*
 * Turns a week's table of entries into pages on a paged device, and into a PDF in memory or on
 * disk. WeekSheetPages keeps a layout for the current page format and resolution: a
 * StaffPageLayout for the first page, then a SheetLayout for the table pages after it. SheetLayout
 * works in two passes: its constructor lays out the texts, measures them and assigns blocks to
 * pages, and paint() later draws those blocks where they were put. The page total is therefore
 * known before anything is drawn. Both passes take their heights from the same laid-out texts, so
 * padding and order must stay alike in both.
 */
#include "print/WeekSheetPainter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "print/StaffPagePainter.h"
#include "print/WeekPicturePainter.h"
#include "qtfiles/QtFileNames.h"

namespace {

// Sizes the shares, heads, values and text slots alike, so a new column needs an entry in each.
// The shares below add up to 1 and so fill the page's width exactly.
constexpr int ColumnCount = 5;
// Label, time, content, zones, marks: the content and the marks wrap.
constexpr std::array<double, ColumnCount> ColumnShares = {0.07, 0.13, 0.34, 0.08, 0.38};
// Space between a cell's border and its text, on each side. It becomes device pixels in
// SheetLayout: at 300 dpi, 0.8 / 25.4 * 300 is about 9.4.
constexpr double PadMm = 0.8;
constexpr double MarginMm = 12;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Sized in points, so that the text keeps its physical size whatever the device's resolution.
QFont sheetFont(double points, bool bold = false) {
    QFont font;
    font.setFamilies({"WenQuanYi Micro Hei"});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Takes a page counted from 0 and shows it counted from 1.
QString pageFooter(int page, int pages) {
    return QString("第 %1 页，共 %2 页").arg(page + 1).arg(pages);
}

// A cell's text laid out once for its width, as QPainter::drawText lays out wrapped text
// (whole-pixel lines, the font's leading between them, clipped to the cell), so that it is
// measured and then drawn on any number of pages without being laid out again.
class CellText final {
public:
    // QTextLayout does not break a line at '\n', so each one becomes a line separator first. The
    // device is passed along so that the font is measured at its resolution, not the screen's.
    CellText(const QString& s, const QFont& font, double width, QPaintDevice* device)
        : m_layout(QString(s).replace(QLatin1Char('\n'), QChar::LineSeparator), font, device) {
        const QFontMetricsF metrics(font, device);
        // An empty text still counts as one line high, which keeps the height of its row, but no
        // line is laid out and draw() has nothing to do.
        if (s.isEmpty()) {
            m_height = metrics.height();
            return;
        }
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
        const double leading = metrics.leading();
        // Starts one leading above zero, so that the first line lands at 0 and only later lines
        // get leading before them. With leading 2 and lines of 30.4, the first stands at 0, the
        // second at ceil(32.4) = 33, and the height ends at 63.4.
        m_height = -leading;
        m_layout.beginLayout();
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            // On a very small page the padding can exceed the column, which would make the width
            // negative.
            line.setLineWidth(std::max(0.0, width));
            m_height = std::ceil(m_height + leading);
            line.setPosition(QPointF(0, m_height));
            // Unrounded, as drawText counts: QTextLine::height() rounds up.
            m_height += line.ascent() + line.descent();
            m_width = std::max(m_width, line.naturalTextWidth());
        }
        m_layout.endLayout();
    }
    // Cells and lines across the page hold pointers to these objects, so each stays where it was
    // made.
    CellText(const CellText&) = delete;
    CellText& operator=(const CellText&) = delete;

    double height() const { return m_height; }

    // At the top left of r, clipped to it where it does not fit.
    void draw(QPainter& painter, const QRectF& r) const {
        if (m_layout.lineCount() == 0) return;
        // The clip is set only when the text's measured extent leaves r; text that fits is drawn
        // without saving and restoring the painter's state.
        const bool clip = !r.contains(QRectF(r.topLeft(), QSizeF(m_width, m_height)));
        if (clip) {
            painter.save();
            // Intersecting keeps a clip the caller has already set; replacing it would let text
            // out of that area.
            painter.setClipRect(r, Qt::IntersectClip);
        }
        for (int i = 0; i < m_layout.lineCount(); ++i)
            m_layout.lineAt(i).draw(&painter, r.topLeft());
        if (clip) painter.restore();
    }

private:
    QTextLayout m_layout;
    double m_height = 0;
    double m_width = 0;
};

// One thing on a page: the heading of a group of days, an entry, or the legend.
struct Block {
    enum class Kind { Days, Row, Legend } kind;
    int index;  // the group of days, or the row of the sheet
    // In device pixels from the top of the printable area, as is the height.
    double top;
    double height;
};

struct Page {
    std::vector<Block> blocks;
};

using CellTexts = std::array<const CellText*, ColumnCount>;

// Keeps references to the device and the sheet, so both must outlive it. The constructor's order
// matters: the padding and column widths come before any text is laid out, and paginate() comes
// last because it needs the heights of title, summary, heads, legend and footer.
class SheetLayout final {
public:
    // The rows' pages follow `pagesBefore` others; `layout` is their page.
    SheetLayout(QPagedPaintDevice& device, const QPageLayout& layout, const WeekSheet& sheet,
                int pagesBefore)
        : m_device(device), m_sheet(sheet), m_pagesBefore(pagesBefore) {
        // The area inside the margins, in the device's pixels; positions are counted from its top
        // left corner.
        const QRect paint = layout.paintRectPixels(device.logicalDpiX());
        m_width = paint.width();
        m_height = paint.height();
        m_pad = PadMm / 25.4 * device.logicalDpiX();
        double x = 0;
        for (int c = 0; c < ColumnCount; ++c) {
            m_columnX[c] = x;
            // Stores the column's width and moves x on to the next column. A width of 1000 gives
            // left edges at 0, 70, 200, 540 and 620.
            x += m_columnWidth[c] = ColumnShares[c] * m_width;
        }
        m_heads = cells(columnHeads(), m_head);
        // A sample for measuring: the real headings differ, but each gets the height of this one
        // line.
        m_dayHeads = cells({"星期一", "", "", "", ""}, m_head);
        m_title = wide(text(weekSheetTitle(m_sheet)), m_titleFont);
        m_summary = wide(text(m_sheet.summary), m_body);
        m_legend = wide(legendText(), m_body);
        // Also a sample, since the real page numbers are unknown until paginate() has run.
        m_footerHeight = wide("第 1 页", m_body).measured->height() + 2 * m_pad;
        paginate();
    }

    int pageCount() const { return static_cast<int>(m_pages.size()); }

    // Each page after a newPage() of the device; one that is not wanted stays blank.
    void paint(QPainter& painter, const std::function<bool(int page)>& wanted) const {
        for (std::size_t p = 0; p < m_pages.size(); ++p) {
            // Comes before the test, so that an unwanted page still takes its place and the later
            // ones keep their numbers. The test gets the number within the whole document: the
            // first table page is 1 when one page stands before it.
            m_device.newPage();
            if (wanted && !wanted(static_cast<int>(p) + m_pagesBefore)) continue;
            paintPageFrame(painter, static_cast<int>(p));
            for (const Block& b : m_pages[p].blocks) paintBlock(painter, b);
        }
    }

private:
    static QStringList columnHeads() { return {"序号", "定时时间", "播放内容", "分区", "标记"}; }

    // The day stands in the group's heading; a name, once timers have one, before the content.
    QStringList values(const WeekSheetRow& r) const {
        const QString content =
            r.name.empty() ? text(r.compactContent) : text(r.name + "　" + r.compactContent);
        return {text(r.entry), text(r.time), content, text(r.zones), text(r.marks)};
    }

    // The same text in the same column is laid out once: times, weekdays and zones recur.
    const CellText& laidOut(const QString& s, const QFont& font, double width, int slot) {
        // The text alone is the key, so a slot must stand for one font and one width. Sharing a
        // slot between two widths would return a text wrapped for the wrong one.
        auto& known = m_texts[static_cast<std::size_t>(slot)];
        auto it = known.find(s);
        if (it == known.end())
            it = known.emplace(s, std::make_unique<CellText>(s, font, width - 2 * m_pad, &m_device))
                     .first;
        // Stays valid as long as the layout does: entries are not removed, and each text has its
        // own allocation.
        return *it->second;
    }

    CellTexts cells(const QStringList& texts, const QFont& font) {
        CellTexts laid{};
        // The font is recognised by its address, so callers must pass the member m_head itself; a
        // copy would land in the body's slots. Body cells use slots 0 to 4, heads 5 to 9.
        const int set = &font == &m_head ? ColumnCount : 0;
        for (int c = 0; c < ColumnCount; ++c)
            laid[c] = &laidOut(texts[c], font, m_columnWidth[c], set + c);
        return laid;
    }

    // A line across the page: measured as a cell of its width, drawn across it.
    struct Wide {
        const CellText* measured;
        const CellText* drawn;
    };
    // laidOut() takes two pads off the width it is given. The measured text is thus wrapped two
    // pads narrower than the page, while the drawn one, given two pads more, has the full width.
    Wide wide(const QString& s, const QFont& font) {
        // Slots 10 and 11 hold the measured body and title texts, 12 and 13 the drawn ones, which
        // is why m_texts has four beyond the columns'.
        const int set = 2 * ColumnCount + (&font == &m_titleFont ? 1 : 0);
        return {&laidOut(s, font, m_width, set), &laidOut(s, font, m_width + 2 * m_pad, set + 2)};
    }

    // The tallest cell decides, with padding above and below.
    double rowHeight(const CellTexts& laid) const {
        double h = 0;
        for (const CellText* t : laid) h = std::max(h, t->height() + 2 * m_pad);
        return h;
    }

    QString legendText() const {
        QStringList lines;
        for (const std::string& line : m_sheet.legend) lines << text(line);
        return "说明：" + lines.join("；");
    }

    // Title, the summary on the first page, then the column heads.
    double headerHeight(int page) const {
        // paintPageFrame() moves down by the same amounts. A line added to one must be added to
        // the other, or the blocks would overlap the heads. Page 0 here is the first table page,
        // not the document's first.
        double h = m_title.measured->height() + 2 * m_pad;
        if (page == 0) h += m_summary.measured->height() + 2 * m_pad;
        return h + rowHeight(m_heads);
    }

    void place(Block::Kind kind, int index, double height) {
        const double bottom = m_height - m_footerHeight;
        // The first block opens the first page, which also gives m_y its start below the header.
        // With the bottom at 1950 and m_y at 1900, a block of 50 still fits and one of 60 starts a
        // new page.
        if (m_pages.empty() || m_y + height > bottom) {
            m_pages.emplace_back();
            m_y = headerHeight(static_cast<int>(m_pages.size()) - 1);
        }
        m_pages.back().blocks.push_back({kind, index, m_y, height});
        m_y += height;
    }

    // Only the rows of each group's first day are laid out: the others are the same.
    void paginate() {
        // One element per row of the sheet, so that a block's index serves both lists. Rows that
        // are not laid out keep null pointers and get no block, so painting does not reach them.
        m_rows.resize(m_sheet.rows.size());
        m_groups = groupDays(m_sheet.rows);
        const double dayHeight = rowHeight(m_dayHeads);
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            // A group without rows gets its heading too, which then says that nothing is played.
            place(Block::Kind::Days, static_cast<int>(g), dayHeight);
            for (std::size_t i : m_groups[g].rows) {
                m_rows[i] = cells(values(m_sheet.rows[i]), m_body);
                place(Block::Kind::Row, static_cast<int>(i), rowHeight(m_rows[i]));
            }
        }
        place(Block::Kind::Legend, 0, m_legend.measured->height() + 2 * m_pad);
    }

    void paintCells(QPainter& painter, double top, double height, const CellTexts& laid,
                    const QFont& font, const QColor& ink) const {
        painter.setFont(font);
        painter.setPen(ink);
        for (int c = 0; c < ColumnCount; ++c) {
            const QRectF cell(m_columnX[c], top, m_columnWidth[c], height);
            laid[c]->draw(painter, cell.adjusted(m_pad, m_pad, -m_pad, -m_pad));
            // A pen of width 0 draws one device pixel at any resolution. The border changes the
            // pen, so the ink is set again afterwards for the next cell's text, which is drawn in
            // the painter's pen.
            painter.setPen(QPen(Qt::gray, 0));
            painter.drawRect(cell);
            painter.setPen(ink);
        }
    }

    void paintPageFrame(QPainter& painter, int page) const {
        double y = 0;
        // Draws one line across the page at y and moves y below it, so the calls must come in the
        // order headerHeight() adds them up.
        const auto line = [&](const QFont& font, const Wide& laid) {
            const double h = laid.measured->height() + 2 * m_pad;
            painter.setFont(font);
            painter.setPen(Qt::black);
            laid.drawn->draw(painter, QRectF(0, y, m_width, h).adjusted(0, m_pad, 0, -m_pad));
            y += h;
        };
        line(m_titleFont, m_title);
        if (page == 0) line(m_body, m_summary);
        const double h = rowHeight(m_heads);
        painter.fillRect(QRectF(0, y, m_width, h), QColor(0xE0, 0xE0, 0xE0));
        paintCells(painter, y, h, m_heads, m_head, Qt::black);
        painter.setFont(m_body);
        // Both numbers include the pages before the table: with one before and three of its own,
        // the first table page reads 2 of 4.
        painter.drawText(QRectF(0, m_height - m_footerHeight, m_width, m_footerHeight),
                         Qt::AlignRight | Qt::AlignBottom,
                         pageFooter(page + m_pagesBefore, pageCount() + m_pagesBefore));
    }

    void paintBlock(QPainter& painter, const Block& b) const {
        const QRectF area(0, b.top, m_width, b.height);
        if (b.kind == Block::Kind::Legend) {
            painter.setFont(m_body);
            painter.setPen(Qt::black);
            m_legend.drawn->draw(painter, area.adjusted(0, m_pad, 0, -m_pad));
            return;
        }
        if (b.kind == Block::Kind::Days) {
            painter.fillRect(area, QColor(0xF0, 0xF0, 0xF0));
            painter.setFont(m_head);
            painter.setPen(Qt::black);
            painter.drawText(area.adjusted(m_pad, m_pad, -m_pad, -m_pad),
                             Qt::AlignLeft | Qt::AlignTop,
                             daysHeading(m_groups[static_cast<std::size_t>(b.index)]));
            painter.setPen(QPen(Qt::gray, 0));
            painter.drawRect(area);
            return;
        }
        const auto i = static_cast<std::size_t>(b.index);
        const WeekSheetRow& row = m_sheet.rows[i];
        const MarkColours colours = markColours(row.mark);
        // Filled before the cells, so that text and borders lie on top. An unmarked row is skipped
        // because its background is an invalid colour.
        if (row.mark != Mark::None) painter.fillRect(area, colours.background);
        paintCells(painter, b.top, b.height, m_rows[i], m_body, colours.text);
    }

    static QString daysHeading(const DayGroup& group) {
        const QString days = text(daysText(group.days));
        return group.rows.empty() ? days + "　（无播放）" : days;
    }

    QPagedPaintDevice& m_device;
    const WeekSheet& m_sheet;
    int m_pagesBefore;
    QFont m_titleFont = sheetFont(12, true);
    QFont m_head = sheetFont(8, true);
    QFont m_body = sheetFont(7);
    // Device pixels. m_y is where the next block goes on the last page and matters only while
    // paginating.
    double m_width = 0, m_height = 0, m_pad = 0, m_y = 0, m_footerHeight = 0;
    std::array<double, ColumnCount> m_columnX{}, m_columnWidth{};
    // Laid-out texts by column (body, then heads) and across the page (body and title,
    // measured, then drawn).
    std::array<std::map<QString, std::unique_ptr<CellText>>, 2 * ColumnCount + 4> m_texts;
    std::vector<DayGroup> m_groups;
    std::vector<CellTexts> m_rows;  // per row of the sheet, those of a group's first day
    // These and the members below point into m_texts, which owns the texts.
    CellTexts m_heads{}, m_dayHeads{};
    Wide m_title{}, m_summary{}, m_legend{};
    std::vector<Page> m_pages;
};

}  // namespace

// Three marks share the red colours. For None the background is an invalid QColor, so callers must
// check the mark before filling with it. Without a default case, a compiler can warn when a new
// mark is not handled.
MarkColours markColours(Mark mark) {
    switch (mark) {
        case Mark::NotExecuted:
        case Mark::Silent:
        case Mark::NeverRuns:
            return {QColor(0xF6, 0xC9, 0xC9), Qt::black, QColor(0xA0, 0, 0)};
        case Mark::Clash:
            return {QColor(0xFB, 0xDF, 0xA8), Qt::black, QColor(0x8A, 0x4B, 0)};
        case Mark::Note:
            return {QColor(0xCF, 0xE2, 0xF8), Qt::black, QColor(0x1D, 0x4E, 0x89)};
        case Mark::None:
            break;
    }
    return {QColor(), Qt::black, Qt::black};
}

// A4 on its side less 12 mm on each edge leaves 273 by 186 mm to print on.
QPageLayout weekSheetPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

// Both parts are laid out for the same device and page. The 1 given to rows is the staff page,
// which shifts their page numbers and the numbers passed to `wanted`.
struct WeekSheetPages::Layout {
    Layout(QPagedPaintDevice& device, const WeekSheet& sheet)
        : staff(device, device.pageLayout().paintRectPixels(device.logicalDpiX()).size().toSizeF(),
                sheet),
          rows(device, device.pageLayout(), sheet, 1) {}

    StaffPageLayout staff;
    SheetLayout rows;
};

WeekSheetPages::WeekSheetPages(const WeekSheet& sheet) : m_sheet(sheet) {}
// Stands after Layout's definition, because deleting the held layout needs the complete type.
WeekSheetPages::~WeekSheetPages() = default;

// Laid out again only for another page or resolution: the user may change the paper.
WeekSheetPages::Layout& WeekSheetPages::layoutFor(QPagedPaintDevice& device) {
    const QPageLayout page = device.pageLayout();
    if (!m_layout || !m_page.isEquivalentTo(page) || m_resolution != device.logicalDpiX()) {
        // Frees the old layout before the new one is built, so the two are not in memory together.
        // If building throws, nothing is held and the next call tries again.
        m_layout.reset();
        m_layout = std::make_unique<Layout>(device, m_sheet);
        m_page = page;
        m_resolution = device.logicalDpiX();
    }
    return *m_layout;
}

int WeekSheetPages::pageCount(QPagedPaintDevice& device) {
    return layoutFor(device).rows.pageCount() + 1;
}

void WeekSheetPages::paint(QPainter& painter, QPagedPaintDevice& device,
                           const std::function<bool(int page)>& wanted) {
    Layout& layout = layoutFor(device);
    // The painter already stands on the first page, so no newPage() comes before it. If page 0 is
    // not wanted it stays blank, and the table still starts on the next page.
    if (!wanted || wanted(0)) layout.staff.paint(painter, layout.rows.pageCount() + 1);
    layout.rows.paint(painter, wanted);
}

void paintWeekSheet(QPainter& painter, QPagedPaintDevice& device, const WeekSheet& sheet) {
    WeekSheetPages(sheet).paint(painter, device);
}

bool weekSheetPdf(const WeekSheet& sheet, QByteArray& pdf) {
    pdf.clear();
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Page format and resolution must be set before the painter begins, as the whole layout is
    // measured from them.
    writer.setPageLayout(weekSheetPageLayout());
    writer.setResolution(300);
    writer.setTitle(text(weekSheetTitle(sheet)));
    writer.setCreator(QCoreApplication::applicationName());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    paintWeekSheet(painter, writer, sheet);
    // Ending the painter completes the document in the buffer, so the bytes in pdf are whole only
    // after this.
    return painter.end();
}

// The PDF is made in memory and written in one checked go: the writer's own file output loses
// a failed write in its buffer and reports success.
bool writeWeekSheetPdf(const WeekSheet& sheet, const std::string& path) {
    QByteArray pdf;
    // Comes before the file is opened, so a failed rendering does not truncate a file already at
    // that path.
    if (!weekSheetPdf(sheet, pdf)) return false;
    QFile file(qtFileName(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A full count from write() may only mean that the bytes are buffered; flush() hands them to
    // the system and shows a failure such as a full disk.
    const bool written = file.write(pdf) == pdf.size() && file.flush();
    file.close();
    // Read after close(), so that an error in closing counts as a failed write too.
    return written && file.error() == QFileDevice::NoError;
}
